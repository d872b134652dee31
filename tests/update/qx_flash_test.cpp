// The updater as its user meets it: from the Tool page, and in the boot modes that open it by themselves.
#include "base/byte_writer.h"
#include "base/protocols.h"
#include "board/drivers/flash/image_copies.h"
#include "engine/board_variables.h"
#include "post/post_state.h"
#include "settings/update_typed.h"
#include "sim/core/configuration_tables.h"
#include "sim/storage/drives.h"
#include "sim/update/flash_chip.h"
#include "tests/support/gui/setup_test.h"
#include "tests/support/update/firmware_image.h"
#include "themes/palette.h"
#include "uefi/board/flash.h"
#include "uefi/console_control.h"

namespace zorv::test {
namespace {

using efi::BootMode;
using testing::IsSupersetOf;

constexpr TextView kTitle = u"ZORV RE Direr 3 Utility v03.00";
constexpr TextView kSuccess = u"Update successfully! System will be reset!";

class QxFlashTest : public SetupTest {
 protected:
  // Flashing is enabled in the constructor, so it is already in force whenever a test powers the
  // machine on.
  QxFlashTest() { EnableFlashing(); }

  void OpenMethodDialog() {
    EnterSetup();
    OpenTab(u"Tool");
    Open(u"RE Direr 3 Utility");
  }
  // Leaves the focus on the first entry of the first drive.
  void OpenFileList() {
    OpenMethodDialog();
    Press(Key::kEnter, Key::kEnter, Key::kEnter);
  }
  // Enter alone confirms, so this also relies on the agreeing button having the focus when a
  // question opens.
  void Answer(TextView message) {
    EXPECT_THAT(ScreenText(), HasText(message));
    Press(Key::kEnter);
  }
  void ReadChosenFile() {
    Press(Key::kEnter);
    Answer(u"Do you want to read this file?");
  }
  bool WaitForText(TextView text) {
    // Gives up after 20 s of simulated time and returns false; tests assert the result so as not
    // to go on with a screen that never came.
    return processor.RunUntil([&] { return ScreenText().find(text) != Text::npos; }, 20s);
  }
  // Such a platform asks for setup itself.
  void PowerOnIn(BootMode mode, ByteSpan capsule = {}) {
    // The boot mode, the capsule and the boot flow are read during startup, so they have to be in
    // place before the power comes on.
    sim::The<sim::ConfigurationTables>().SetBootMode(mode, capsule);
    post::WriteBootFlow(post::BootFlow::kFlashUpdate);
    PowerOn();
  }

  static bool KeyboardLocked() {
    auto* console = LocateProtocol<efi::ConsoleControlProtocol>();
    efi::Boolean locked = false;
    EXPECT_OK(console->GetMode(console, nullptr, nullptr, &locked));
    return locked;
  }
  // Looks at a single row of pixels across the screen, so the number of pixels in the bar's colour
  // is the bar's length.
  static int BarLength() { return CountPixels({0, 650, 1024, 651}, gui::palette::kProgress); }
  // Compares only as many bytes as the image has; what the chip holds behind them is not looked
  // at.
  bool ChipHoldsImage() { return SameBytes(sim::The<sim::FlashChip>().contents().first(image.size()), image); }
  // The board's own release in the first copy, as the factory programs it.
  static void PutRunningFirmware() {
    CopyBytes(sim::The<sim::FlashChip>().contents(), FlashImage({.version = settings::kVersion}));
  }
  // Reads the chip as the board does when it picks a copy to start, and joins the two halves of
  // the version. The result is empty when no copy can be started.
  static std::string StartingVersion() {
    const Result<board::BootableCopy> copy =
        board::ImageCopies{*LocateProtocol<board::FlashChipProtocol>()}.FindBootable();
    return copy ? std::string{copy->label.versionMajor} + copy->label.versionMinor : "";
  }

  // The stick is plugged in before any test body runs. The file system below is a reference into
  // this drive, so the drive has to be declared first.
  sim::Drive& drive = sim::The<sim::Drives>().AddUsbStick();
  sim::FileSystem& stick = drive.files;
  const Bytes image = FlashImage();
};

TEST_F(QxFlashTest, SignedFileIsShownWrittenUndisturbedAndFollowedByAReset) {
  stick.Put(u"bios\\new.CAP", UpdateFile(image));
  OpenFileList();
  EXPECT_THAT(VisibleTexts(), IsSupersetOf({u"Model:  KESTA K220M-V", u"Version:  4801", u"Date: 04/25/2019"}));
  Press(Key::kEnter, Key::kDown);
  // Queues keys while the file is being checked. If they were kept, the Enter would answer the
  // question about writing before the user has seen it.
  faults.Intercept("LoadImage", [&] {
    // The impatient user's keys, behind a modifier alone, answer nothing.
    keyboard.Queue(efi::KeyData{.toggleState = efi::kKeyStateExposed});
    keyboard.Queue(Key::kEnter);
    return Status::kSuccess;
  });
  ReadChosenFile();
  EXPECT_THAT(VisibleTexts(), Contains(u"BIOS information:\n  Model: KESTA K220M-V\n  Ver. 4802\n  Date: 05/17/2019"));
  Press(Key::kEscape);
  EXPECT_THAT(VisibleTexts(), IsSupersetOf({u"Model: KESTA K220M-V", u"Version: 4802", u"Date: 05/17/2019"}));
  // Reading and declining must leave the chip alone; only the second pass through the same
  // question goes on to write.
  EXPECT_EQ(faults.calls("WriteBlock"), 0);

  // The position is taken while the button is on the screen, for a click that comes during the
  // write.
  const Spot exit{u"Exit"};
  std::vector<int> bar;
  ReadChosenFile();
  uint32_t& flags = *LocateProtocol<efi::FlashProtocol>()->info->flags;
  // Clears the flags and checks what they held. The writes below expect the same value again, so
  // the updater has to set it itself before the first block.
  EXPECT_EQ(std::exchange(flags, 0), 0x40101);
  // Runs before each block is written, which makes it the place to check that the keyboard is
  // locked and to disturb the update: a click on Exit at the tenth block, a look at the screen at
  // the 45th.
  faults.Intercept("WriteBlock", [&] {
    bar.push_back(BarLength());
    EXPECT_TRUE(flags == 0x40101 && KeyboardLocked());
    if (bar.size() == 10) {
      mouse.device.Queue({exit.x, exit.y, efi::PointerButton::kLeft});
      mouse.device.Queue({exit.x, exit.y, efi::PointerButton::kNone});
    }
    if (bar.size() == 45) {
      Screenshot("qx_flash_writing");
      EXPECT_THAT(VisibleTexts(),
                  AllOf(IsSupersetOf({u"Processing...", u"File Path: fs0:\\bios\\KESTA K220M-V-ZORV-4802.CAP"}),
                        Not(Contains(u"Help"))));
    }
    return Status::kSuccess;
  });
  Answer(u"Do you really want to update BIOS?");
  ASSERT_TRUE(WaitForText(kSuccess));
  EXPECT_TRUE(ChipHoldsImage());
  // The bar starts empty, never shrinks and passes 700 pixels by the last block.
  EXPECT_TRUE(std::ranges::is_sorted(bar) && bar.front() == 0 && bar.back() > 700);

  Press(Key::kEnter);
  // The reset is not immediate: still running after 4.8 s and reset within the next 0.3 s, it
  // comes about 5 s after the key.
  EXPECT_EQ(processor.RunToEnd(4800ms), State::kRunning);
  EXPECT_EQ(processor.RunToEnd(300ms), State::kReset);
  EXPECT_EQ(processor.resetType(), efi::ResetType::kCold);
}

TEST_F(QxFlashTest, OlderFileIsWrittenOnlyAfterTheOwnerWasToldThatItIsOlder) {
  PutRunningFirmware();
  stick.Put(u"old.CAP", UpdateFile(FlashImage({.version = "4800", .date = "01/10/2019"})));
  OpenFileList();
  ReadChosenFile();
  EXPECT_THAT(VisibleTexts(), Contains(u"BIOS information:\n  Model: KESTA K220M-V\n  Ver. 4800\n  Date: 01/10/2019\n"
                                       u"This BIOS is older than the current one."));
  Screenshot("qx_flash_older");
  EXPECT_THAT(ClippedTexts(), IsEmpty());
  Press(Key::kEscape);
  EXPECT_EQ(faults.calls("WriteBlock"), 0);

  ReadChosenFile();
  Answer(u"Do you really want to update BIOS?");
  ASSERT_TRUE(WaitForText(kSuccess));
  // Looks for the version in the copy that would start, so an older image that was written but
  // passed over at boot would fail here.
  EXPECT_EQ(StartingVersion(), "4800");
}

TEST_F(QxFlashTest, UnfitFilesAreRefusedWithTheirReason) {
  constexpr TextView kNotProper = u"Selected file is not a proper BIOS!",
                     kNotUefi = u"Selected file is not a UEFI BIOS!";
  // A single changed bit in an otherwise properly signed file has to be enough for a refusal.
  const auto flipped = [&](size_t offset) {
    Bytes file = UpdateFile(image);
    file[offset] ^= 1;
    return file;
  };
  // The first section states a size of 0 in its 3 size bytes. A search that steps on by that size
  // would never reach the driver code behind it, nor end.
  const Bytes emptySectionFirst =
      FirmwareFile(kFlashDriverFile, efi::FvFileType::kDriver,
                   JoinSections({{0, 0, 0, 0x19}, Section(efi::SectionType::kPe32, FlashDriverCode())}));
  // The number is how often LoadImage may be called. It is 0 where the file must be refused before
  // any code from it is loaded; only the well-signed file for another board gets as far as 1.
  const std::tuple<Bytes, TextView, size_t> cases[] = {
      {flipped(5000), kNotProper, 0},
      {flipped(583), kNotProper, 0},
      {UpdateFile(image, Signer::kStranger), kNotProper, 0},
      {UpdateFile(image, Signer::kNobody), kNotProper, 0},
      {UpdateFile(FlashImage({.volumes = FirmwareVolume({})})), kNotUefi, 0},
      {UpdateFile(FlashImage({.volumes = FirmwareVolume({emptySectionFirst})})), kNotUefi, 0},
      {{}, kNotProper, 0},
      {UpdateFile(FlashImage({.model = "Another board"})), kNotProper, 1},
  };
  // The file has to exist when the list is read. Its contents are then replaced in each round
  // while the list stays open.
  stick.Put(u"new.cap", {});
  OpenFileList();
  for (const auto& [file, message, loads] : cases) {
    stick.Put(u"new.cap", file);
    const size_t before = faults.calls("LoadImage");
    ReadChosenFile();
    Answer(message);
    EXPECT_EQ(faults.calls("LoadImage") - before, loads);
  }
  faults.Fail("Read", Status::kDeviceError);
  ReadChosenFile();
  Answer(u"Reading failed!");
  faults.Heal("Read");
  drive.Unplug();
  ReadChosenFile();
  EXPECT_THAT(VisibleTexts(), Contains(kTitle));
  EXPECT_EQ(faults.calls("WriteBlock"), 0);
  // Every refusal, the failed read and the unplugged drive have to close the file they opened.
  EXPECT_EQ(stick.openFiles(), 0);
}

TEST_F(QxFlashTest, FailedWriteShowsTheDriversTextAndCanBeTriedAgain) {
  stick.Put(u"new.CAP", UpdateFile(image));
  // The fault does not last: the second attempt below writes the whole image without the fault
  // being healed first.
  faults.Fail("WriteBlock", Status::kDeviceError, 20, 1);
  OpenFileList();
  ReadChosenFile();
  Press(Key::kEnter, Key::kEnter);
  // Longer than the delay before the reset that follows a success, so a failed update demonstrably
  // leaves the machine running.
  EXPECT_EQ(processor.RunToEnd(6s), State::kRunning);
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"BIOS update failed!", u"The flash chip refused a write.", u"Ok"));
  mouse.Click(u"Ok");
  EXPECT_THAT(VisibleTexts(), AllOf(IsSupersetOf({u"Help", u"File Path: fs0:\\"}), Not(Contains(u"Processing..."))));

  Type(Widen(settings::kConsoleLockPassword) + u'\r');
  ReadChosenFile();
  Press(Key::kEnter);
  EXPECT_EQ(processor.RunToEnd(10s), State::kReset);
  EXPECT_TRUE(ChipHoldsImage());
}

TEST_F(QxFlashTest, BitlockerNoticeComesFirstWhileTheTpmIsInUse) {
  // The contents do not matter, since the test ends at the question that comes before reading.
  stick.Put(u"new.CAP", Bytes{1});
  PresetSetupByte(13, 1);
  PresetSetupByte(18, 0);
  OpenFileList();
  Press(Key::kEnter, Key::kEscape);
  EXPECT_THAT(VisibleTexts(), Contains(kTitle));
  Press(Key::kEnter);
  Answer(u"Please back up your Bitlocker recovery key");
  Answer(u"Do you want to read this file?");
}

TEST_F(QxFlashTest, KeysReachEveryControlAndLeavingGoesBackToTheToolPage) {
  // The length of the contents returns below as the size shown in the list, 1234.
  sim::The<sim::Drives>().AddSataDisk(0).files.Put(u"on disk.CAP", Bytes(1234));
  OpenMethodDialog();
  PressButton(u"Next");
  PressButton(u"via Internet");
  PressButton(u"via Storage Devices(s)");
  EXPECT_THAT(VisibleTexts(), Contains(u"Please select the BIOS update method."));
  PressButton(u"Next");
  ChooseInList(u"fs1:\\ [4096 MB]");
  EXPECT_THAT(FocusedText(), AllOf(HasText(u"03/15/2026 08:30"), HasText(u"1234        on disk.CAP")));

  Press(Key::kF7, Key::kF10, Key::kF5, Key::kTab);
  EXPECT_EQ(FocusedText(), u"Internet (Offline)");
  mouse.MoveTo(u"Internet (Offline)");
  PressButton(u"Exit");
  Press(Key::kEscape, Key::kEscape);
  Answer(u"Do you want to leave RE Direr 3?");
  EXPECT_EQ(FocusedRow(), u"RE Direr 3 Utility");

  Press(Key::kEnter, Key::kEscape, Key::kEscape, Key::kEnter, Key::kF10, Key::kEscape);
  EXPECT_EQ(FocusedRow(), u"RE Direr 3 Utility");
}

TEST_F(QxFlashTest, RequestOpensItOnceEvenWithoutDrivesOrBoardSwitches) {
  drive.Unplug();
  variables.Put(engine::kEnterQxUpdateVariable, Bytes{1}, efi::kVariableNvBs);
  // Removes the board's switches before the driver starts, so it has to manage without them; the
  // Internet entry is then missing from the screen.
  beforeDriverEntry = [] { ASSERT_OK(DeleteVariable(engine::kBoardItemControlVariable)); };
  PowerOn();
  WaitForSetup();
  Screenshot("qx_flash_bare");
  EXPECT_THAT(ScreenText(), AllOf(HasText(kTitle), HasText(u"File Path: fs0:\\"), Not(HasText(u"Internet"))));
  // The request is used up as soon as it is served, or each later start would open the updater
  // again.
  EXPECT_THAT(variables.Find(u"EnterQxUpdate")->value, ElementsAre(0));
  Press(Key::kEnter, Key::kEnter);
  EXPECT_THAT(ScreenText(), HasText(u"Setup Utility"));
}

TEST_F(QxFlashTest, FlashUpdateBootModeWritesTheCapsuleWithoutQuestions) {
  const Bytes wrapped =
      ByteWriter{}.Write("E950731D-F50A-5AA9-8B90-271501B95E10"_guid).U32(28).Zeros(8).Bytes(UpdateFile(image)).Take();
  PowerOnIn(BootMode::kFlashUpdate, wrapped);
  ASSERT_TRUE(WaitForText(kSuccess));
  EXPECT_EQ(processor.RunToEnd(6s), State::kReset);
  EXPECT_TRUE(ChipHoldsImage());
}

TEST_F(QxFlashTest, FlashUpdateBootModeWithoutAGoodCapsuleFailsOnceAndLeavingResets) {
  // Nobody is asked in this mode, so nobody can agree to go back to an older release.
  PutRunningFirmware();
  const Bytes older = UpdateFile(FlashImage({.version = "4800"}));
  for (const Bytes& capsule : {Bytes{}, UpdateFile(image, Signer::kNobody), older}) {
    // Each capsule gets a boot of its own, because leaving the updater resets the machine.
    InOneBoot([&] {
      PowerOnIn(BootMode::kFlashUpdate, capsule);
      ASSERT_TRUE(WaitForText(u"Update failed!"));
      Press(Key::kEnter);
      EXPECT_THAT(VisibleTexts(), Contains(kTitle));
      Press(Key::kEscape, Key::kEnter);
      EXPECT_EQ(processor.state(), State::kReset);
      // The chip is untouched and the running release would still start, so a refused capsule
      // costs nothing but the reset.
      EXPECT_EQ(faults.calls("WriteBlock"), 0);
      EXPECT_EQ(StartingVersion(), settings::kVersion);
    });
  }
}

TEST_F(QxFlashTest, RecoveryBootModeShowsOnlyTheUpdaterAndLeavingResets) {
  PowerOnIn(BootMode::kRecovery);
  ASSERT_TRUE(WaitForText(kTitle));
  Press(Key::kF7, Key::kEscape);
  Answer(u"Do you want to leave RE Direr 3?");
  EXPECT_EQ(processor.resetType(), efi::ResetType::kCold);
}

class QxFlashLook : public QxFlashTest, public testing::WithParamInterface<uint32_t> {};

TEST_P(QxFlashLook, NoTextIsClippedOrOverlaps) {
  display.SetModes({{1024, GetParam()}});
  // The 64-bit type is needed: 976,762 MiB shifted by 20 is about 10 to the 12th bytes, far beyond
  // 32 bits. Such a size also makes for a long label in the drive list.
  sim::The<sim::Drives>().AddSataDisk(0).files.capacity = uint64_t{976'762} << 20;
  stick.Put(u"K220M-4802.CAP", UpdateFile(image));
  // 16 MiB and 2048 bytes, which gives the size column eight digits to fit in.
  stick.Put(u"K220M-4610.CAP", Bytes(16'779'264));
  stick.MakeDirectory(u"Older releases");
  const auto look = [&](const std::string& name) {
    // The height is part of the name, so the two runs do not overwrite each other's screenshots.
    Screenshot(name + "_" + std::to_string(GetParam()));
    EXPECT_THAT(ClippedTexts(), IsEmpty()) << name;
    EXPECT_THAT(OverlappingTexts(), IsEmpty()) << name;
  };
  OpenMethodDialog();
  Press(Key::kEnter, Key::kRight);
  look("update_method");
  PressButton(u"Next");
  Press(Key::kEnter);
  ReadChosenFile();
  look("update_question");
  Press(Key::kEscape);
  look("qx_flash");
}

INSTANTIATE_TEST_SUITE_P(ScreenHeights, QxFlashLook, testing::Values(768, 600));

}  // namespace
}  // namespace zorv::test
