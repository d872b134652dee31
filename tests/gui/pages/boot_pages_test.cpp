// The Boot tab, the boot menu and the start and end of a run, on a machine with three things to boot.
#include "base/event.h"
#include "base/protocols.h"
#include "driver/graphical_setup.h"
#include "engine/board_variables.h"
#include "engine/state.h"
#include "gui/framework/images/image_cache.h"
#include "post/boot/legacy_order.h"
#include "post/post_screen_protocol.h"
#include "post/post_state.h"
#include "sim/boot/legacy_bios.h"
#include "tests/support/gui/boot_options_test.h"
#include "uefi/board/image.h"

namespace zorv::test {
namespace {

// Alpha, Beta and Gamma are options 1, 2 and 3, and the expected orders below are counted in those
// numbers. Each test powers the machine on itself, directly or through EnterSetup or OpenBootMenu,
// so variables, options and hooks can be put in place first.
class BootPagesTest : public BootOptionsTest {
 protected:
  BootPagesTest() { PresetSetupByte(448, 0); }

  // F8 is pressed one second into the boot rather than at power-on. The tests choose from the menu
  // only after WaitForSetup has returned.
  void OpenBootMenu() {
    PowerOn();
    processor.RunFor(1s);
    Press(Key::kF8);
    WaitForSetup();
  }

  // The hook runs inside a started program, when that program is already in the list of started
  // ones. The size check keeps a second program from opening setup again. The hook has to be set
  // before the program is started.
  void LetFirstProgramAskForSetup() {
    whileRunning = [this] {
      if (started.size() == 1) setupResult = post::PostScreen().EnterSetupOrBoot();
    };
  }

  // Asks for one picture of setup's package and looks only at the status. Not started means no
  // pictures; another status, even an error, counts as loaded.
  static bool PicturesLoaded() {
    const uint8_t* data = nullptr;
    size_t size = 0;
    return LocateProtocol<efi::ImageProtocol>()->GetImage(&gui::kSetupImagePackage, 1, &data, &size) !=
           Status::kNotStarted;
  }

  // Stays empty until the nested call returns, so comparing it with success also proves that the
  // inner setup came back to the program.
  std::optional<Status> setupResult;
};

TEST_F(BootPagesTest, TheOrderIsEditedByPlaceAndSaved) {
  EnterSetup();
  OpenTab(u"Boot");
  Choose(u"Boot Option #2", u"Disabled");
  Choose(u"Boot Option #1", u"Gamma");
  EXPECT_EQ(RowText(u"Boot Option #2"), u"Boot Option #2 | Alpha");
  EXPECT_EQ(RowText(u"Boot Option #3"), u"Boot Option #3 | Disabled");
  Screenshot("boot_tab");
  SaveAndReset();
  // The order is a list of 16-bit numbers, low byte first, so these bytes read 3, 1, 2: Gamma,
  // Alpha, Beta. A disabled option keeps an entry in the order, at the end.
  EXPECT_THAT(variables.ValueOf(u"BootOrder"), ElementsAre(3, 0, 1, 0, 2, 0));
  // A load option starts with its attributes, whose lowest bit marks it active. Disabling Beta
  // clears that bit in its own variable.
  EXPECT_EQ(variables.ValueOf(u"Boot0002")[0], 0);
}

TEST_F(BootPagesTest, ANameTooLongForItsDropDownEndsInAnEllipsis) {
  const Text name = u"UEFI: SanDisk Cruzer Blade Extreme Ultra 3.2 Gen 1 Flash Drive 1.00, Partition 1";
  AddOption(4, name);
  PutOrder(u"BootOrder", {4, 1, 2, 3});
  EnterSetup();
  OpenTab(u"Boot");
  const Text row = RowText(u"Boot Option #1");
  // Where the cut falls depends on the width of the letters, so just the start and the ellipsis
  // are compared. No clipped text below means the name was shortened, not cut off by the edge of
  // its box.
  EXPECT_TRUE(row.starts_with(u"Boot Option #1 | UEFI: SanDisk") && row.ends_with(u"\u2026")) << ToUtf8(row);
  EXPECT_THAT(ClippedTexts(), IsEmpty());
  Open(u"Boot Option #1");
  EXPECT_THAT(VisibleTexts(), Contains(name));
}

TEST_F(BootPagesTest, AHiddenOptionTakesNoPlace) {
  post::BootOptions().hidesHidden = true;
  // Beta stays active but is now hidden too, so the rows number only Alpha and Gamma.
  AddOption(2, u"Beta", post::BootOptionRecord::kActive | post::BootOptionRecord::kHidden);
  EnterSetup();
  OpenTab(u"Boot");
  EXPECT_EQ(RowText(u"Boot Option #2"), u"Boot Option #2 | Gamma");
  EXPECT_THAT(VisibleTexts(), AllOf(Not(Contains(u"Beta")), Not(Contains(u"Boot Option #3"))));
  Choose(u"Boot Option #2", u"Alpha");
  SaveAndReset();
  // The two visible options have changed places, and the hidden one follows them: it is still in
  // the order, though no row showed it.
  EXPECT_THAT(OrderIn(u"BootOrder"), ElementsAre(3, 1, 2));
}

TEST_F(BootPagesTest, ALegacyGroupHasAPageOfItsOwnPriorities) {
  constexpr efi::BbsDeviceType kType = efi::BbsDeviceType::kHardDisk;
  post::LegacyDevOrderGroup group{ToUnderlying(kType), {}};
  // The disks get entries 0 and 1 as they are added, so the stored group starts as 0, 1. Putting
  // Disk B first must turn it into 1, 0.
  for (const char* name : {"Disk A", "Disk B"})
    group.entries.push_back(sim::The<sim::LegacyBios>().AddDevice(kType, name));
  ByteWriter stored;
  group.WriteTo(stored);
  variables.Put(post::kLegacyDevOrderVariable, stored.bytes());
  // The path names a type of device, not a disk, so this one option stands for the whole group. It
  // must exist in the order before setup starts.
  PutGlobal(u"Boot0004", LoadOption{u"Hard Drive", BbsPath(kType)}.Encode());
  PutOrder(u"BootOrder", {1, 2, 3, 4});

  EnterSetup();
  OpenTab(u"Boot");
  Open(u"Hard Drive BBS Priorities");
  Choose(u"Boot Option #1", u"Disk B");
  EXPECT_EQ(RowText(u"Boot Option #2"), u"Boot Option #2 | Disk A");
  SaveAndReset();
  EXPECT_THAT(post::ReadLegacyGroup(variables.ValueOf(u"LegacyDevOrder"), 0)->entries, ElementsAre(1, 0));
}

TEST_F(BootPagesTest, ADeletedOptionLeavesTheListsAndComesBackWithADiscard) {
  EnterSetup();
  OpenTab(u"Boot");
  Choose(u"Delete Boot Option", u"Beta");
  EXPECT_THAT(ScreenText(), HasText(u"Boot Option Deleted Successfully"));
  Press(Key::kEnter);
  // The drop-down is a command, not a setting: after a deletion it shows Select again and keeps
  // the focus.
  EXPECT_EQ(FocusedRow(), u"Delete Boot Option | Select");
  EXPECT_THAT(VisibleTexts(), AllOf(Not(Contains(u"Beta")), Not(Contains(u"Boot Option #3"))));
  // F2 asks before it discards, and Enter accepts. Beta must return to its old second place, not
  // to the end.
  Press(Key::kF2, Key::kEnter);
  EXPECT_EQ(RowText(u"Boot Option #2"), u"Boot Option #2 | Beta");
}

TEST_F(BootPagesTest, AnOverrideBootsAndGivesTheScreenBackUnlessAResetIsPending) {
  EnterSetup();
  OpenTab(u"Boot");
  Open(u"Beta");
  EXPECT_THAT(started, ElementsAre(u"Beta"));
  EXPECT_TRUE(ScreenEqualsFullRedraw());
  EXPECT_EQ(FocusedRow(), u"Beta");

  // The Secure Boot change cannot take effect without a reset, so the next override asks first.
  // Alpha must not start, which leaves one started program.
  Open(u"Secure Boot");
  Choose(u"Secure Boot", u"Enabled");
  Press(Key::kEscape);
  Open(u"Alpha");
  EXPECT_THAT(VisibleTexts(), Contains(u"Save configuration and reset?"));
  EXPECT_THAT(started, SizeIs(1));
}

TEST_F(BootPagesTest, TheTimeSpentInAStartedProgramIsNotMadeUpFor) {
  EnterSetup();
  OpenTab(u"Boot");
  whileRunning = [] { Stall(1min); };
  const size_t before = faults.calls("GetTime");
  Open(u"Beta");
  Settle(61s);
  // The 61 seconds of settling leave room for little more than one clock reading a second.
  // Readings owed for the minute inside the program would come on top and break the bound.
  EXPECT_THAT(faults.calls("GetTime") - before, testing::Lt(100));
}

TEST_F(BootPagesTest, AProgramStartedByAnOverrideCanOpenSetupInItsTurn) {
  EnterSetup();
  OpenTab(u"Boot");
  // Set after the outer setup is open: the override starts Beta, Beta asks for setup, and a second
  // run opens inside the first.
  LetFirstProgramAskForSetup();
  Open(u"Beta");
  EXPECT_TRUE(ScreenEqualsFullRedraw());
  // Coming back to the tab replaces the row whose event is still running.
  OpenTab(u"Exit");
  OpenTab(u"Boot");
  Choose(u"Boot Option #1", u"Gamma");
  OpenTab(u"Exit");
  Open(u"Discard Changes & Exit");
  PressButton(u"Ok");
  Settle();
  EXPECT_EQ(setupResult, Status::kSuccess);

  // Leaving the inner setup returns to Beta and then to the outer setup, without starting another
  // option. The outer rows still show Alpha first, because Gamma was discarded.
  EXPECT_THAT(started, ElementsAre(u"Beta"));
  OpenTab(u"Boot");
  EXPECT_EQ(RowText(u"Boot Option #1"), u"Boot Option #1 | Alpha");
  EXPECT_TRUE(ScreenEqualsFullRedraw());
}

TEST_F(BootPagesTest, AProgramStartedByTheBootMenuCanOpenSetupAndSave) {
  LetFirstProgramAskForSetup();
  OpenBootMenu();
  ChooseInList(u"Beta");
  Settle();
  OpenTab(u"Boot");
  Choose(u"Boot Option #1", u"Gamma");
  SaveAndReset();
  // Choosing swaps two places and shifts nothing: Gamma and Alpha trade, so 1, 2, 3 becomes 3, 2,
  // 1.
  EXPECT_THAT(OrderIn(u"BootOrder"), ElementsAre(3, 2, 1));
}

TEST_F(BootPagesTest, TheBootMenuStartsTheChosenEntryFirst) {
  OpenBootMenu();
  EXPECT_THAT(ScreenText(), AllOf(HasText(u"Please select boot device:"), HasText(u"Alpha\nBeta\nGamma\nEnter Setup")));
  EXPECT_THAT(ClippedTexts(), IsEmpty());
  Screenshot("boot_menu");
  ChooseInList(u"Beta");
  ASSERT_THAT(started, Not(IsEmpty()));
  // Only the first start is compared, since the boot may go on to other entries once Beta returns.
  EXPECT_EQ(started.front(), u"Beta");
}

TEST_F(BootPagesTest, EscapeInTheBootMenuStartsTheFirstEntryAndEnterSetupStartsNone) {
  // The first boot is closed off here, and the second begins with an empty list of started
  // programs, which the last check relies on.
  InOneBoot([&] {
    OpenBootMenu();
    Press(Key::kEscape);
    EXPECT_EQ(started.at(0), u"Alpha");
  });
  OpenBootMenu();
  ChooseInList(u"Enter Setup");
  Settle();
  EXPECT_EQ(CurrentTab(), u"Main");
  EXPECT_THAT(started, IsEmpty());
}

TEST_F(BootPagesTest, WithoutAPointerDriverSetupIsSkipped) {
  hasPointer = false;
  PowerOn();
  // The hook below captures nothing, so what it finds out has to live in statics. The optional
  // tells a setup that never ran from one that failed.
  static std::optional<Status> result;
  static std::vector<sim::Display::Area> drawn;
  post::Post().runGraphicalSetup = [] {
    // Throws away what was drawn before setup, so the second call returns setup's own drawing
    // alone.
    sim::The<sim::Display>().TakeDrawnAreas();
    result = driver::RunGraphicalSetup();
    drawn = sim::The<sim::Display>().TakeDrawnAreas();
    return *result;
  };
  keyboard.Script({Key::kDelete});
  ASSERT_TRUE(processor.RunUntil([&] { return !started.empty(); }, 5s));
  EXPECT_EQ(result, Status::kNotFound);
  EXPECT_THAT(drawn, IsEmpty());
  EXPECT_FALSE(engine::State().graphicalSetupActive);
}

TEST_F(BootPagesTest, WithoutItsFormsSetupEndsAndTheBootGoesOn) {
  beforeDriverEntry = [this] { faults.Fail("RegisterPackageNotify", Status::kOutOfResources); };
  PowerOn();
  processor.RunFor(1s);
  Press(Key::kDelete);
  EXPECT_TRUE(processor.RunUntil([this] { return !started.empty(); }));
  // Shows that setup did begin and got as far as the pointer. Without this the test would also
  // pass if the Delete key had been missed.
  EXPECT_GT(faults.calls("InitializePointer"), 0);
}

TEST_F(BootPagesTest, ARequestedUpdateOpensEvenWithoutTheForms) {
  // Stored before power-on, so setup finds the request when it starts and opens on it despite the
  // same failure as above.
  variables.Put(engine::kEnterQxUpdateVariable, Bytes{1}, efi::kVariableNvBs);
  beforeDriverEntry = [this] { faults.Fail("RegisterPackageNotify", Status::kOutOfResources); };
  EnterSetup();
  EXPECT_THAT(ScreenText(), HasText(u"Please select the BIOS update method."));
}

TEST_F(BootPagesTest, TheEndOfARunGivesBackThePointerAndTheTextDialogs) {
  const auto textBox = post::PostScreen().DisplayMessageBox;
  // The pointer is set up before the run's pictures are loaded, and released after they are unloaded.
  std::vector<std::string> pointerCalls;
  for (const char* call : {"SetArea", "InitializePointer", "SetDisplayMode", "ReleasePointer"}) {
    faults.Intercept(call, [&pointerCalls, call] {
      // Each call is noted together with whether pictures were loaded at that moment, so a wrong
      // order shows up as a changed name in the list.
      pointerCalls.push_back(call + std::string(PicturesLoaded() ? " with pictures" : ""));
      return Status::kSuccess;
    });
  }
  // Two modes are 1024 wide. The first of them, 1024 by 600, has to win over the taller one.
  display.SetModes({{800, 600}, {1024, 600}, {1024, 768}});
  EnterSetup();
  EXPECT_EQ(display.pixels().size(), 1024 * 600) << "the first mode of that width";
  EXPECT_THAT(pointerCalls, ElementsAre("SetArea", "InitializePointer", "SetDisplayMode"));
  EXPECT_EQ(mouse.device.area(), (sim::Pointer::Area{0, 0, 1024, 600}));
  EXPECT_EQ(mouse.device.mode(), efi::kPointerGraphicsMode);
  EXPECT_EQ(mouse.device.displayMode(), efi::PointerDisplayMode::kDrawnByCaller);
  EXPECT_TRUE(mouse.device.running());
  EXPECT_TRUE(PicturesLoaded());
  EXPECT_NE(post::PostScreen().DisplayMessageBox, textBox);
  bool checked = false;
  faults.Intercept("StartImage", [&] {
    EXPECT_FALSE(mouse.device.running());
    EXPECT_EQ(post::PostScreen().DisplayMessageBox, textBox);
    // The screen must be black at the first start only, as a program that has run may have drawn
    // on it.
    EXPECT_TRUE(checked || std::ranges::all_of(display.pixels(), [](uint32_t pixel) { return pixel == 0; }));
    if (!checked) {
      EXPECT_THAT(pointerCalls, ElementsAre("SetArea", "InitializePointer", "SetDisplayMode", "ReleasePointer"));
    }
    checked = true;
    return Status::kSuccess;
  });
  Press(Key::kEscape, Key::kEnter);
  // The checks above sit inside the interception, so without a started image they would be skipped
  // unnoticed.
  EXPECT_TRUE(checked);
}

}  // namespace
}  // namespace zorv::test
