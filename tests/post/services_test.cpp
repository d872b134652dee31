#include "base/event.h"
#include "engine/board_variables.h"
#include "engine/forms/database.h"
#include "engine/state.h"
#include "engine/variables/cache.h"
#include "post/security/passwords.h"
#include "strings/post.h"
#include "tests/post/post_test.h"
#include "uefi/board/post_add_on.h"
#include "uefi/board/post_key.h"
#include "uefi/board/setup_services.h"

namespace zorv::test {
namespace {

using engine::kSetupVariable;
constexpr size_t kFastBoot = 4;

class ServicesTest : public PostTest {
 protected:
  static efi::SetupServicesProtocol& Services() { return *LocateProtocol<efi::SetupServicesProtocol>(); }

  static Status Find(const VariableName& variable, MutableByteSpan& value) {
    void* data = nullptr;
    size_t size = 0;
    TRY(Services().FindVariableByNameGuid(variable.name, &variable.vendor, &data, &size));
    value = {static_cast<uint8_t*>(data), size};
    return Status::kSuccess;
  }
};

TEST_F(ServicesTest, AnotherModuleReadsThePostKeysAndThenTakesOverTheKeyboard) {
  ShowPostScreen();
  const auto* keys = LocateProtocol<efi::PostKeyProtocol>();
  efi::Boolean enterSetup = true;
  uint32_t request = 1;
  EXPECT_EQ(keys->GetPostKeyState(&enterSetup, &request), Status::kNotReady);
  EXPECT_FALSE(enterSetup || request);

  keys->StopPostKeyTimer();
  keys->QueryHddSecurityDevices();
  keyboard.Queue(Key::kF8);
  keyboard.Queue(Key::kDelete);
  Run([] { Stall(2s); });
  EXPECT_FALSE(keyboard.allRead());
  EXPECT_OK(keys->GetPostKeyState(&enterSetup, &request));
  EXPECT_EQ(request, 6);
  EXPECT_FALSE(enterSetup) << "keys behind the first are dropped";
}

TEST_F(ServicesTest, AnotherModuleWorksOnSetupsVariables) {
  EnterSetup();
  EXPECT_TRUE(WasSignalled("56A12F31-1AE8-47E8-AB28-4AAF6BDAA834"_guid));
  MutableByteSpan setup;
  EXPECT_EQ(Find({kSetupVariable.name, Guid{}}, setup), Status::kNotFound);
  ASSERT_OK(Find(kSetupVariable, setup));
  setup[kFastBoot] = 1;
  EXPECT_EQ(engine::ReadEditNumber<uint8_t>(engine::slot::kSetup, kFastBoot), 1);

  efi::SetupDataView view{};
  ASSERT_OK(Services().GetSetupData(&view));
  EXPECT_EQ(view.values[engine::slot::kSetup].data, setup.data());
  EXPECT_EQ(*static_cast<const uint32_t*>(view.variableTable), engine::Database().variables.size());

  ASSERT_OK(Services().WriteEngineVariable(engine::slot::kSetup, setup.data(), setup.size()));
  size_t size = 0;
  const PoolPtr<uint8_t> stored{static_cast<uint8_t*>(Services().ReadEngineVariable(engine::slot::kSetup, &size))};
  ASSERT_EQ(size, 452);
  EXPECT_EQ(stored.get()[kFastBoot], 1);
  EXPECT_EQ(Services().ReadEngineVariable(9999, &size), nullptr);

  Services().LoadDefaultsService();
  EXPECT_EQ(engine::ReadEditNumber<uint8_t>(engine::slot::kSetup, kFastBoot), 0);
  engine::State().inputModifierFlags = 2;
  EXPECT_EQ(Services().GetInputModifierFlags(), 2);
  EXPECT_EQ(Services().Reserved(), 0);
}

TEST_F(ServicesTest, AnotherModuleAsksAQuestion) {
  EnterSetup();
  efi::MessageRecord message{
      .title = str::kDriverHealth, .strings = engine::State().hiiHandle, .text = str::kEnterSetup};
  uint8_t answer = 0;
  Start([&] { answer = Services().ShowMessageBoxByIds(&message, efi::MessageBoxType::kYesNo); });
  Press(Key::kRight);
  EXPECT_THAT(console.Contents(), HasText(u"Enter Setup"));
  Press(Key::kEnter);
  EXPECT_EQ(answer, 1);
  message.text = 0xFFF0;
  EXPECT_EQ(Services().ShowMessageBoxByIds(&message, efi::MessageBoxType::kOk), 255);
}

TEST_F(ServicesTest, NothingIsHandedOutOnceSetupHasEnded) {
  const LoadOption option{u"OS", EfiFileDevicePath(nullptr, u"OS")};
  AddOption(0, option);
  images.Add(option.path, [](Handle) {
    efi::SetupDataView view{};
    MutableByteSpan setup;
    EXPECT_EQ(Services().GetSetupData(&view), Status::kNotFound);
    EXPECT_EQ(Find(kSetupVariable, setup), Status::kNotFound);
    Services().LoadDefaultsService();
    return Status::kSuccess;
  });
  EnterSetup();
  LeaveSetup();
  EXPECT_EQ(setupRuns, 2);
  EXPECT_THAT(LocateHandles<efi::SetupServicesProtocol>(), SizeIs(1));
}

TEST_F(ServicesTest, TheAddOnTakesOverThePasswordCheck) {
  static uint32_t level = 0;
  efi::PostAddOnProtocol addOn{};
  addOn.SetEngineHandles = [](Handle, efi::SystemTable*) EFIAPI {};
  addOn.SetEngineData = [](efi::AddOnData, efi::Boolean, void*, void*) EFIAPI { return Status::kSuccess; };
  addOn.CheckPassword = [](efi::PasswordCheckKind kind, size_t* tries, size_t*)
                            EFIAPI { return kind == efi::PasswordCheckKind::kBoot && *tries == 3 ? level : 0; };
  Install(addOn);
  PatchVariable(post::kPasswordVariable.name, 0, BytesOf(u"ABC"));
  for (level = 0; level <= 2; ++level) {
    InOneBoot([this] {
      ShowPostScreen();
      EXPECT_EQ(processor.state(), level == 0 ? State::kRunning : State::kReturned);
      EXPECT_EQ(engine::State().accessLevel, engine::AccessLevel{level});
    });
  }
}

}  // namespace
}  // namespace zorv::test
