#include "base/byte_reader.h"
#include "board/drivers/lockable_drive.h"
#include "engine/forms/records.h"
#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "post/security/drive_page.h"
#include "sim/storage/drives.h"
#include "tests/post/post_test.h"
#include "uefi/board/post_add_on.h"

namespace zorv::test {
namespace {

using efi::StorageSecurityProtocol;

const engine::ControlRecord kUserQuestion{.variable = engine::slot::kHddSecurity, .offset = 18};
const engine::ControlRecord kMasterQuestion{.variable = engine::slot::kHddSecurity, .offset = 82};

class DriveSecurityTest : public PostTest {
 protected:
  DriveSecurityTest() { AddOption(0, u"OS"); }

  void EnterSetupWithDrive() {
    ASSERT_OK(board::StartLockableDrive());
    EnterSetup();
    post::OpenHddSecurityPage(0);
  }

  // Sets the passwords in one boot and leaves the next at the prompt.
  void PowerOnLocked() {
    InOneBoot([this] {
      EnterSetupWithDrive();
      EXPECT_OK(post::SetHddPasswordFromControl(kUserQuestion, u"xyzzy"));
      EXPECT_OK(post::SetHddPasswordFromControl(kMasterQuestion, u"Boss"));
      EXPECT_FALSE(AnyCopyOf("xyzzy") || AnyCopyOf("XYZZY"));
    });
    ASSERT_OK(board::StartLockableDrive());
    PowerOn();
  }

  void Enter(TextView password) {
    Type(password);
    Press(Key::kEnter);
  }

  void FailAndAcknowledge(TextView message = u"Invalid Password") {
    Enter(u"wrong");
    EXPECT_THAT(console.Contents(), HasText(message));
    Press(Key::kEnter);
  }

  bool AnyCopyOf(std::string_view password) const {
    if (MemoryHolds(password)) return true;
    const Text wide = Widen(password);
    for (const ByteSpan form : {ElementBytes(password), ElementBytes(wide)}) {
      const auto holds = [form](const auto& variable) { return !std::ranges::search(variable.value, form).empty(); };
      if (std::ranges::any_of(variables.all(), holds)) return true;
    }
    return statusLog.text().find(password) != std::string::npos;
  }

  static bool Locked() {
    auto* drive = LocateProtocol<StorageSecurityProtocol>();
    uint16_t status = 0;
    return !IsError(drive->GetStatus(drive, &status)) && (status & efi::kSecurityLocked);
  }

  static post::HddSecurityVariable Page() {
    post::RefreshHddSecurityVariable();
    return *ReadAt<post::HddSecurityVariable>(engine::EditCache()[engine::slot::kHddSecurity]);
  }
};

TEST_F(DriveSecurityTest, APasswordSetInSetupIsAskedForAndGoneBeforeTheBoot) {
  PowerOnLocked();
  EXPECT_THAT(console.Contents(), AllOf(HasText(u"─P1:ZORV Demo Drive─"), HasText(u"Enter User password:")));
  EXPECT_THAT(handles.connections(), IsEmpty());
  Enter(u"xyZzy");
  EXPECT_FALSE(Locked());
  EXPECT_THAT(handles.connections(), SizeIs(1));
  EXPECT_TRUE(WasSignalled(efi::kDriveSecurityCheckedGuid) && WasSignalled(efi::kDriveSecurityDoneGuid));

  const efi::HddSecurityDeviceRecord& record = **LocateProtocol<StorageSecurityProtocol>()->devices;
  EXPECT_EQ(ToBytes(record.password), ByteWriter{}.Ascii("XYZZY").Zeros(28).Take());
  ASSERT_TRUE(processor.RunUntil([this] { return !started.empty(); }));
  EXPECT_FALSE(AnyCopyOf("XYZZY") || AnyCopyOf("xyZzy"));
}

TEST_F(DriveSecurityTest, FiveFailuresLeaveItLockedAndBootingGoesOn) {
  PowerOnLocked();
  for (int i = 0; i < 3; ++i) FailAndAcknowledge();
  EXPECT_THAT(console.Contents(), AllOf(HasText(u"Enter Master password:"), Not(HasText(u"ESC"))));
  FailAndAcknowledge();
  FailAndAcknowledge(u"Invalid Password. HDD is Locked");
  EXPECT_TRUE(WasReported(0x80000002, 0x03051004));
  EXPECT_FALSE(AnyCopyOf("wrong") || AnyCopyOf("WRONG")) << "nothing of a wrong user or master password is left";
  ASSERT_TRUE(RunUntilSetup());
  EXPECT_THAT(started, SizeIs(1));
  EXPECT_TRUE(Page().locked && Page().cannotSetPassword);
  EXPECT_EQ(post::SetHddPasswordFromControl(kUserQuestion, u"new"), Status::kAccessDenied);
}

TEST_F(DriveSecurityTest, EscapeLeadsToTheMasterPasswordWhichBarsAChange) {
  PowerOnLocked();
  Press(Key::kEscape);
  Enter(u"boss");
  EXPECT_FALSE(Locked());
  Press(Key::kDelete);
  ASSERT_TRUE(RunUntilSetup());
  EXPECT_TRUE(Page().cannotSetPassword);
}

TEST_F(DriveSecurityTest, TheUserCanClearThePasswordAfterGivingIt) {
  PowerOnLocked();
  Enter(u"xyzzy");
  Press(Key::kDelete);
  ASSERT_TRUE(RunUntilSetup());
  EXPECT_EQ(engine::EngineText(post::SelectHddSecurityDevice(0)), u"P1:ZORV Demo Drive");
  EXPECT_TRUE(Page().enabled && Page().showsMasterItem);
  EXPECT_FALSE(Page().cannotSetPassword);

  EXPECT_OK(post::VerifyHddPasswordFromControl(kUserQuestion));
  EXPECT_EQ(post::VerifyHddPasswordFromControl(kUserQuestion, u"boss"), Status::kUnsupported);
  EXPECT_OK(post::VerifyHddPasswordFromControl(kUserQuestion, u"xyzzy"));
  EXPECT_OK(post::SetHddPasswordFromControl(kUserQuestion, u""));
  EXPECT_FALSE(Page().enabled);
  EXPECT_EQ(post::VerifyHddPasswordFromControl(kUserQuestion), Status::kUnsupported);
}

TEST_F(DriveSecurityTest, AFrozenDriveRefusesAndSaysSo) {
  EnterSetupWithDrive();
  LeaveSetup();
  ASSERT_TRUE(RunUntilSetup());
  EXPECT_TRUE(Page().frozen);
  EXPECT_EQ(post::SetHddPasswordFromControl(kUserQuestion, u"new"), Status::kAccessDenied);
  EXPECT_EQ(post::SetHddPasswordFromControl({.variable = engine::slot::kPasswords}, u"new"), Status::kUnsupported);
}

TEST_F(DriveSecurityTest, TheAddOnTakesOverThePrompt) {
  static std::vector<Text> shown;
  efi::PostAddOnProtocol addOn{};
  addOn.SetEngineHandles = [](Handle, efi::SystemTable*) EFIAPI {};
  addOn.SetEngineData = [](efi::AddOnData, efi::Boolean, void*, void*) EFIAPI { return Status::kSuccess; };
  addOn.OpenPasswordBox = [](efi::StringId title, size_t, size_t*, size_t* row) EFIAPI {
    shown.push_back(engine::EngineText(title));
    *row = 7;
  };
  addOn.ShowPasswordMessage = [](size_t, efi::StringId text, size_t, size_t row, efi::Boolean)
                                  EFIAPI { shown.push_back(Format(u"%d %s", row, engine::EngineText(text))); };
  addOn.ReadPasswordEntry = [](char16_t* buffer, size_t maxLength, size_t, size_t) EFIAPI {
    CopyText({buffer, maxLength + 1}, u"xyzzy");
    return Status::kSuccess;
  };
  Install(addOn);
  PowerOnLocked();
  EXPECT_FALSE(Locked());
  EXPECT_THAT(shown,
              ElementsAre(u"P1:ZORV Demo Drive", u"6 Enter User password:", u"8 Press ESC To Enter Master Password"));
}

TEST_F(DriveSecurityTest, ALateDriveIsAskedForOverTheLogoWhateverCameBefore) {
  StorageSecurityProtocol drive{};
  drive.GetStatus = [](StorageSecurityProtocol*, uint16_t* status) EFIAPI {
    *status = efi::kSecurityLocked | efi::kSecurityTriesExpired;
    return Status::kSuccess;
  };
  drive.bus = efi::StorageBus::kNvme;
  std::string_view{"Fast Disk   "}.copy(drive.model, sizeof drive.model);
  Install(drive, HandleWithPath(EfiFileDevicePath(nullptr, u"not on PCI")));
  SetQuietBoot(1);
  ShowPostScreen();
  const std::vector<uint32_t> logo{display.pixels().begin(), display.pixels().end()};

  const Handle late = HandleWithPath(sim::PciPath(4));
  Install(drive, late);
  Start([late] { EXPECT_OK(InstallProtocol(efi::kDriveSecurityRequestGuid, nullptr, late)); });
  processor.RunFor(100ms);
  EXPECT_THAT(console.Contents(),
              AllOf(HasText(u"─Fast Disk─"), HasText(u"Power-off the system and then power it on")));
  Press(Key::kEnter);
  EXPECT_EQ(processor.state(), State::kReturned);
  EXPECT_TRUE(std::ranges::equal(display.pixels(), logo));
  EXPECT_EQ(variables.ValueOf(u"IDESecDev"), ByteWriter{}.U16(1).Zeros(144).Take());
}

}  // namespace
}  // namespace zorv::test
