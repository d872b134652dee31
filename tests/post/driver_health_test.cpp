#include "post/health/driver_health.h"

#include "base/scoped_value.h"
#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "engine/state.h"
#include "post/menus/text_setup_host.h"
#include "post/post_screen_protocol.h"
#include "sim/storage/drives.h"
#include "strings/post.h"
#include "tests/post/post_test.h"
#include "tests/support/form_driver.h"
#include "textui/screen.h"
#include "textui/setup/text_application.h"
#include "uefi/component_name.h"
#include "uefi/driver_health.h"

namespace zorv::test {
namespace {

using efi::HealthStatus;

struct SickDriver : efi::DriverHealthProtocol {
  // By controller; null stands for the driver as a whole.
  std::map<Handle, HealthStatus> states{{nullptr, HealthStatus::kFailed}};
  std::vector<efi::HealthMessage> messages;
  efi::HiiHandle form = nullptr;
  int repairs = 0;

  SickDriver() : DriverHealthProtocol{Report, Mend} {}

  static Status EFIAPI Report(DriverHealthProtocol* self, Handle controller, Handle child, HealthStatus* state,
                              efi::HealthMessage** messages, efi::HiiHandle* form) {
    const auto& driver = *static_cast<SickDriver*>(self);
    if (child || !driver.states.contains(controller)) return Status::kUnsupported;
    *state = driver.states.at(controller);
    if (messages)
      *messages = reinterpret_cast<efi::HealthMessage*>(Buffer::CopyOf(ElementBytes(driver.messages))->Release());
    if (form) *form = driver.form;
    return Status::kSuccess;
  }

  static Status EFIAPI Mend(DriverHealthProtocol* self, Handle controller, Handle, Status(EFIAPI*)(size_t, size_t)) {
    auto& driver = *static_cast<SickDriver*>(self);
    driver.states[controller] = HealthStatus::kHealthy;
    ++driver.repairs;
    return Status::kSuccess;
  }
};

class DriverHealthTest : public PostTest {
 protected:
  void OpenPage(HealthStatus state) {
    driver.states[controller] = state;
    EnterSetup();
    ASSERT_OK(post::RefreshDriverHealthList(0));
  }

  void ChooseFirstController() {
    Start([this] { post::ProcessDriverHealthEntry(row, 0); });
    processor.RunFor(100ms);
  }

  const Handle controller = HandleWithPath(sim::PciPath(3));
  SickDriver& driver = Install(SickDriver{}, controller);
  engine::ControlRecord row{.page = 2};
};

TEST_F(DriverHealthTest, ListsWhateverNamesThereAre) {
  Install(SickDriver{});
  OpenPage(HealthStatus{6});
  EXPECT_EQ(post::GetDriverHealthDriverText(0), u"PCI(3|0)\\     Failed");
  EXPECT_THAT(*post::GetDriverHealthDriverText(1), HasText(u"Driver At Handle "));
  EXPECT_EQ(post::GetDriverHealthDriverText(2), std::nullopt);
  EXPECT_EQ(post::GetDriverHealthControllerText(0),
            Format(u"Controller %x Child 0", reinterpret_cast<uintptr_t>(controller)));
  EXPECT_EQ(post::GetDriverHealthControllerText(1), std::nullopt);
  EXPECT_EQ(variables.ValueOf(u"DrvHealthCtrlCnt"), ToBytes(BytesOf(uint64_t{1})));
  post::ProcessDriverHealthEntry(row, 1);

  ASSERT_OK(post::RefreshDriverHealthList(2));
  EXPECT_EQ(LoadNumber(variables.ValueOf(u"DrvHealthCtrlCnt")), 0);
}

TEST_F(DriverHealthTest, OnlyTheFirstButtonReconnects) {
  efi::ComponentName2Protocol names{.supportedLanguages = "fr;en"};
  names.GetControllerName = [](auto*, Handle, Handle, const char* language, const char16_t** name) EFIAPI {
    *name = u"Carte";
    return std::string_view{language} == "fr" ? Status::kSuccess : Status::kUnsupported;
  };
  Install(names, controller);
  OpenPage(HealthStatus::kReconnectRequired);
  EXPECT_EQ(post::GetDriverHealthControllerText(0), u"Carte     Reconnect Required");

  ChooseFirstController();
  EXPECT_THAT(console.Contents(), HasText(u"Proceed with Reconnecting the Controller"));
  Press(Key::kRight, Key::kEnter);
  EXPECT_THAT(handles.connections(), IsEmpty());
  ChooseFirstController();
  Press(Key::kEnter);
  using Connection = sim::Handles::Connection;
  EXPECT_THAT(handles.connections(), ElementsAre(Connection{controller, false}, Connection{controller, true}));
}

TEST_F(DriverHealthTest, ARebootRepairsTheOtherControllersFirst) {
  driver.states[HandleWithPath(sim::PciPath(4))] = HealthStatus::kRepairRequired;
  OpenPage(HealthStatus::kRebootRequired);
  ChooseFirstController();
  Press(Key::kEnter);
  EXPECT_EQ(processor.resetType(), efi::ResetType::kCold);
  EXPECT_EQ(driver.repairs, 1);
}

TEST_F(DriverHealthTest, ShowsSixteenMessagesAndLeadsToTheDriversForm) {
  const FormDriver form{R"(
    form 1 "Settings"
      text "Nothing"
  )"};
  OpenPage(HealthStatus::kConfigurationRequired);
  driver.form = form.handle();
  const efi::HiiHandle strings = engine::State().hiiHandle;
  driver.messages.assign(15, {strings, str::kEnterSetup, 0});
  driver.messages.push_back({strings, engine::AddHiiStringAllLanguages(strings, Text(3000, u'x')), 0});
  driver.messages.resize(20, {strings, str::kEnterPassword, 0});
  static Text shown;
  static decltype(efi::PostScreenProtocol::DisplayMessageBox) textBox;
  textBox = post::PostScreen().DisplayMessageBox;
  const ScopedValue capture{post::PostScreen().DisplayMessageBox, [](const char16_t* title, const char16_t* message,
                                                                     efi::MessageBoxType type, uint8_t* answer) EFIAPI {
                              shown = message;
                              return textBox(title, message, type, answer);
                            }};
  post::TextSetupHost host{[](uint16_t) {}};
  auto text = textui::TextApplication::Create(host, {});
  ASSERT_OK(text);
  ChooseFirstController();
  EXPECT_THAT(console.Contents(), AllOf(HasText(u"Enter Setup"), Not(HasText(u"Enter Password"))));
  Text expected;
  for (int i = 0; i < 15; ++i) expected += u"Enter Setup\n";
  expected.resize(2048, u'x');
  EXPECT_EQ(shown, expected) << "cut at 2048 characters";
  Press(Key::kEnter);

  const engine::PageRecord& page = *engine::Database().pages.at(row.destination.value());
  EXPECT_EQ(page.handle, form.handle());
  EXPECT_EQ(page.parent, row.page);
  EXPECT_FALSE(page.root);
  // The text-mode setup follows the link at once.
  Run([&] {
    IgnoreError((*text)->currentPage().Draw());
    textui::FlushScreen();
  });
  EXPECT_EQ((*text)->currentPage().record().number, page.number);
  EXPECT_THAT(console.Contents(), HasText(u"Nothing"));
}

TEST_F(DriverHealthTest, ARowThatAskedForConfigurationLeadsToTheFormItGetsBack) {
  const struct {
    HealthStatus listed, atTheClick;
    bool leadsToTheForm;
  } cases[] = {
      {HealthStatus::kConfigurationRequired, HealthStatus::kHealthy, true},
      {HealthStatus::kFailed, HealthStatus::kConfigurationRequired, true},
      {HealthStatus::kHealthy, HealthStatus::kHealthy, false},
  };
  for (const auto& [listed, atTheClick, leadsToTheForm] : cases) {
    InOneBoot([&] {
      const FormDriver form{R"(
        form 1 "Settings"
      )"};
      driver.form = form.handle();
      OpenPage(listed);
      driver.states[controller] = atTheClick;
      ChooseFirstController();
      EXPECT_EQ(row.destination.has_value(), leadsToTheForm) << ToUnderlying(listed);
    });
  }
}

TEST_F(DriverHealthTest, ABootDeviceIsRepairedAndTriedAgain) {
  // The two have each opened the other.
  const Handle agent = HandleWithPath(sim::PciPath(9));
  for (const auto& [handle, user] : {std::pair{controller, agent}, {agent, controller}}) {
    void* unused = nullptr;
    ASSERT_OK(Boot().OpenProtocol(handle, &efi::DevicePathProtocol::kGuid, &unused, user, agent, efi::kOpenByDriver));
  }
  driver.states[controller] = HealthStatus::kRepairRequired;
  const LoadOption option{u"OS", EfiFileDevicePath(controller, u"loader")};
  images.AddLoader([this](const DevicePath&, ByteSpan) -> Result<sim::Images::Entry> {
    return driver.repairs == 0 ? Status::kDeviceError : Status::kNotFound;
  });
  AddOption(0, option);
  AddImage(option.path, u"OS");
  PowerOn();
  ASSERT_TRUE(RunUntilSetup());
  EXPECT_EQ(driver.repairs, 1);
  EXPECT_THAT(started, SizeIs(1));
}

}  // namespace
}  // namespace zorv::test
