// The text-mode setup's pages: their frames, and the ways through and between them.
#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "engine/state.h"
#include "tests/textui/setup/text_setup_test.h"

namespace zorv::test {
namespace {

using textui::MouseEvent;

class TextPagesTest : public TextSetupTest {
 protected:
  // The second tab gives Left and Right somewhere to go. A test that wants other tabs assigns
  // `moreTabs` before it publishes, since Publish reads the list.
  TextPagesTest() { moreTabs = {"Boot"}; }
};

// One Down from "Fast Boot" skips the plain text and reaches "More". The ref names question 3, so
// the submenu opens on "Second" and not on its first question.
const std::string kPageWithSubmenu = R"(
form 1 "Main"
  subtitle "General"
  checkbox "Fast Boot" Data[0] id=1 help="Skips the memory test."
  text "Version" "1.0"
  ref "More" form=2 question=3 id=10 interactive
form 2 "Details"
  checkbox First "First" Data[1] id=2
  checkbox Second "Second" Data[2] id=3
  inconsistent "Not both" if First == 1 and Second == 1
)";

// Every item has its own byte in the 128-byte store that Publish declares, so `count` may be at
// most 128.
std::string Checkboxes(int count) {
  std::string forms = "form 1 \"Main\"\n";
  for (int i = 0; i < count; ++i) {
    forms += "  checkbox \"Item " + std::to_string(i) + "\" Data[" + std::to_string(i) + "]\n";
  }
  return forms;
}

TEST_F(TextPagesTest, FramesStandInTheirPlaces) {
  Open(kPageWithSubmenu);
  Press(u'+');
  EXPECT_THAT(console.Row(0), HasText(u"ZORV Setup"));
  EXPECT_EQ(console.Row(1), u"    Main  Boot");
  // Four blanks lead the bar, so "Main" covers columns 4 to 7 and "Boot" begins at 10. The open
  // tab has the bar's two colours swapped.
  EXPECT_EQ(console.CellAt(4, 1).attribute, 0x71);
  EXPECT_EQ(console.CellAt(10, 1).attribute, 0x17);
  // Column 1, row 3, 35 cells by 4 rows. Prompts begin at column 3 and values at 27, where
  // PromptAt and ValueAt read them.
  EXPECT_THAT(Block({1, 3, 35, 4}), ElementsAre(u"  General                          ",  //
                                                u"  Fast Boot               [Enabled]",  //
                                                u"  Version                 1.0      ",  //
                                                u"► More                             "));
  EXPECT_EQ(console.CellAt(27, 4).attribute, 0x7F);
  EXPECT_EQ(console.CellAt(27, 5).attribute, 0x78);
  EXPECT_EQ(TextAt(54, 3, 22), u"Skips the memory test.");
  EXPECT_EQ(TextAt(54, 13, 17), u"→←: Select Screen");
  EXPECT_EQ(TextAt(54, 21, 9), u"ESC: Exit");
  EXPECT_THAT(console.Row(23), HasText(u"Version"));
}

TEST_F(TextPagesTest, TheLargeScreenHasItsOwnLayout) {
  UseLargeConsole();
  Open(kPageWithSubmenu);
  EXPECT_EQ(TextAt(40, 4, 10), u"[Disabled]");
  EXPECT_EQ(TextAt(67, 3, 5), u"Skips");
  EXPECT_EQ(TextAt(67, 24, 9), u"ESC: Exit");
}

TEST_F(TextPagesTest, SubmenusAndTabsLeadThereAndBack) {
  Open(kPageWithSubmenu);
  Press(Key::kDown, Key::kEnter);
  EXPECT_EQ(FocusedPrompt(), u"Second");
  Press(Key::kRight);
  EXPECT_EQ(console.Row(1), u"    Main");

  Press(Key::kEscape);
  EXPECT_EQ(FocusedPrompt(), u"More");
  Press(Key::kEscape);
  EXPECT_EQ(FocusedPrompt(), u"More");
  Press(Key::kLeft);
  EXPECT_EQ(PromptAt(0), u"Boot");
  Press(Key::kRight);
  EXPECT_EQ(PromptAt(0), u"General");

  // The ref is interactive, so the driver's callback has a say before the submenu opens. Had the
  // page changed, its first line would read "First".
  driver->onCallback = [](auto&&...) { return Status::kAccessDenied; };
  Press(Key::kEnter);
  EXPECT_EQ(PromptAt(0), u"General");
}

TEST_F(TextPagesTest, AnInconsistentPageCannotBeLeft) {
  Open(kPageWithSubmenu);
  // The submenu opens on "Second". The first plus sets it, Up and the second plus set "First" too,
  // and both being 1 is what the page forbids, so Escape brings up the message.
  Press(Key::kDown, Key::kEnter, u'+', Key::kUp, u'+', Key::kEscape);
  EXPECT_THAT(console.Contents(), HasText(u"Not both"));
  Press(Key::kEnter);
  EXPECT_THAT(console.Contents(), AllOf(HasText(u"Second"), Not(HasText(u"Not both"))));
  Press(u'-', Key::kEscape);
  EXPECT_EQ(PromptAt(0), u"General");
}

TEST_F(TextPagesTest, AModalPageKeepsKeysAndClicksToItself) {
  Open("form 1 \"Main\"\n  modal\n  checkbox \"Item\" Data[0]\n");
  Press(Key::kRight, Key::kEscape);
  Send(MouseEvent{5, 5, textui::kMouseBack});
  EXPECT_THAT(console.Contents(), AllOf(HasText(u"Item"), Not(HasText(u"Quit"))));
}

TEST_F(TextPagesTest, APageWithoutAnObjectIsNeverEntered) {
  Publish(kPageWithSubmenu);
  // Done between Publish and StartSetup, once the forms have become pages and before setup looks
  // at them. The ref then leads nowhere, yet the tabs go on working.
  engine::Database().pages[*Question(10).destination]->handle = nullptr;
  StartSetup();
  Press(Key::kDown, Key::kEnter);
  EXPECT_EQ(FocusedPrompt(), u"More");
  Press(Key::kRight);
  EXPECT_EQ(PromptAt(0), u"Boot");
}

TEST_F(TextPagesTest, TheMainPageShowsItsSixEntries) {
  Publish(kPageWithSubmenu);
  engine::Database().pages[0]->handle = engine::kEngineStrings;
  StartSetup();
  Press(Key::kUp, Key::kEnter);
  EXPECT_EQ(PromptAt(0), u"Load Fail-Safe Defaults");
  EXPECT_EQ(FocusedPrompt(), u"Reset Without Saving");
  EXPECT_EQ(TextAt(54, 3, 16), u"Abandon all Data");
}

TEST_F(TextPagesTest, TabsThatDoNotFitAreShownInTurn) {
  // The twos end at column 71 and the threes would run to 103 on an 80-column row, so they wait
  // behind the arrow. Left wraps round to the last tab.
  moreTabs = {std::string(30, '1'), std::string(30, '2'), std::string(30, '3'), std::string(30, '4')};
  Open(kPageWithSubmenu);
  EXPECT_THAT(console.Row(1), AllOf(HasText(u"11  22"), HasText(u"►"), Not(HasText(u"◄"))));
  Press(Key::kLeft);
  EXPECT_THAT(console.Row(1), AllOf(HasText(u"33  44"), HasText(u"◄"), Not(HasText(u"►"))));
}

TEST_F(TextPagesTest, TabsEndBeforeTheArrowAndTheScreensEdge) {
  // With "Main" and "Boot" these fill the whole row from the bar's first column on.
  moreTabs = {"Boot", std::string(64, 'x')};
  Open(kPageWithSubmenu);
  // The long tab would cover columns 16 to 79. Reaching the last column does not count as fitting,
  // and the arrow takes that column instead.
  EXPECT_EQ(console.Row(1), u"    Main  Boot" + Text(65, u' ') + u"►");
  Press(Key::kLeft);
  EXPECT_EQ(console.Row(1), u"  ◄ " + Text(64, u'x'));
  EXPECT_EQ(console.Row(2), u"");
}

TEST_F(TextPagesTest, TheBoardMayChooseAndOrderTheTabs) {
  moreTabs = {"Left out", "First"};
  Publish(kPageWithSubmenu);
  // Tab drivers are published in the order of `moreTabs`, so the last page is "First". The
  // submenu's page gets no tab although the board names it.
  const auto last = static_cast<engine::PageNumber>(engine::Database().pages.size() - 1);
  host.promoted = {last, *Question(10).destination, Question(10).page};
  StartSetup();
  EXPECT_EQ(console.Row(1), u"    First  Main");
}

TEST_F(TextPagesTest, ALongPageScrolls) {
  // Nineteen lines are shown, so the view starts at item 6 at the latest: 25 - 19 = 6. Down on the
  // last item and Up on the first wrap round, and each step below goes on from where the one
  // before it ended.
  Open(Checkboxes(25));
  EXPECT_EQ(PromptAt(18), u"Item 18");
  EXPECT_EQ(PromptAt(19), u"");
  EXPECT_EQ(ColumnAt(52, 3, 19), u"▲█████████████░░░░▼");

  const struct {
    Key key;
    Text top;
    Text focused;
  } steps[] = {
      {Key::kPageDown, u"Item 6", u"Item 24"}, {Key::kDown, u"Item 0", u"Item 0"}, {Key::kUp, u"Item 6", u"Item 24"},
      {Key::kHome, u"Item 0", u"Item 0"},      {Key::kEnd, u"Item 6", u"Item 24"},
  };
  for (const auto& [key, top, focused] : steps) {
    Press(key);
    EXPECT_EQ(PromptAt(0), top);
    EXPECT_EQ(FocusedPrompt(), focused);
  }
  EXPECT_EQ(ColumnAt(52, 3, 19), u"▲░░░░█████████████▼");

  Press(Key::kHome);
  // Nineteen steps reach item 19, one below the first view, which scrolls by a single row.
  for (int i = 0; i < 19; ++i) Press(Key::kDown);
  EXPECT_EQ(PromptAt(0), u"Item 1");
}

// Twenty rows in a frame of twenty, of which the first control takes many: the thumb at the top and at the end.
struct ExactFit {
  int firstRows;
  const char16_t* atTop;
  const char16_t* atEnd;
};

class ExactFitTest : public TextPagesTest, public testing::WithParamInterface<ExactFit> {};

TEST_P(ExactFitTest, TheThumbMovesWithTheView) {
  const auto& [firstRows, atTop, atEnd] = GetParam();
  std::string forms = "form 1 \"Main\"\n  checkbox \"line";
  // The first "line" is already there, so the loop adds one fewer. The form's parser turns the
  // escaped newline into a line break.
  for (int i = 1; i < firstRows; ++i) forms += "\\nline";
  forms += "\" Data[0]\n";
  for (int i = firstRows; i < 20; ++i) forms += "  checkbox \"Item\" Data[" + std::to_string(i) + "]\n";
  Open(forms);
  EXPECT_EQ(ColumnAt(52, 3, 19), atTop);
  Press(Key::kEnd);
  EXPECT_EQ(ColumnAt(52, 3, 19), atEnd);
  Press(Key::kHome);
  EXPECT_EQ(ColumnAt(52, 3, 19), atTop);
}

INSTANTIATE_TEST_SUITE_P(TextPagesTest, ExactFitTest,
                         testing::Values(ExactFit{10, u"▲████████████████░▼", u"▲░░░░░░░░░░███████▼"},
                                         // Pinned to the rows above the view, this thumb would be below the track.
                                         ExactFit{19, u"▲█░░░░░░░░░░░░░░░░▼", u"▲░░░░░░░░░░░░░░░░█▼"}));

TEST_F(TextPagesTest, AnExactFitScrolledToAControlBelowOnlyHiddenOnesPinsTheThumb) {
  // Two controls of ten rows each: no rows lie above the second view, yet it no longer starts at the first control.
  std::string lines;
  for (int i = 1; i < 10; ++i) lines += "\\nline";
  Open("form 1 \"Main\"\n  suppress if true\n    checkbox \"Hidden\" Data[0]\n  checkbox \"Top" + lines +
       "\" Data[1]\n  checkbox \"End" + lines + "\" Data[2]\n");
  EXPECT_EQ(ColumnAt(52, 3, 19), u"▲█░░░░░░░░░░░░░░░░▼");
  // The round trip ends on "Top" again, but the view now begins at that control and not at the
  // hidden one before it, which turns the one-cell thumb into one of sixteen cells.
  Press(Key::kDown, Key::kUp);
  EXPECT_EQ(PromptAt(0), u"Top");
  EXPECT_EQ(ColumnAt(52, 3, 19), u"▲████████████████░▼");
}

TEST_F(TextPagesTest, HomeAndEndStopAtHiddenAndOverTallControls) {
  // The text's 630 characters take 21 rows even at thirty to a row, so End and Home must cross a
  // control taller than the view.
  Open(R"(
form 1 "Main"
  suppress if true
    checkbox "Hidden" Data[0]
  checkbox "Top" Data[1]
  text ")" +
       std::string(21 * 30, 'x') + R"("
  gray if true
    checkbox "Gray" Data[2]
  checkbox "Bottom" Data[3]
  suppress if true
    checkbox "Hidden too" Data[4]
)");
  Press(Key::kEnd);
  EXPECT_EQ(FocusedPrompt(), u"Bottom");
  EXPECT_EQ(console.CellAt(3, 3).attribute, 0x78);
  Press(Key::kHome);
  EXPECT_EQ(FocusedPrompt(), u"Top");
  EXPECT_THAT(console.Contents(), Not(HasText(u"Hidden")));
}

TEST_F(TextPagesTest, LongHelpScrollsWithKAndM) {
  std::string help;
  for (int line = 0; line < 12; ++line) help += "line " + std::to_string(line) + "\\n";
  Open("form 1 \"Main\"\n  checkbox \"Item\" Data[0] help=\"" + help + "\"\n");
  Type(u"mmmmm");
  EXPECT_EQ(TextAt(54, 3, 6), u"line 3");
  Type(u"kkkk");
  EXPECT_EQ(TextAt(54, 3, 6), u"line 0");
}

TEST_F(TextPagesTest, HotKeysNeedTheirExactModifiers) {
  static int presses = 0;
  hotKeys = {{{efi::ScanCode::kF10}, [] { ++presses; }}};
  Open(kPageWithSubmenu);
  Press(Key::kF10.With(efi::kLeftShift), Key::kF10);
  EXPECT_EQ(presses, 1);
}

TEST_F(TextPagesTest, TheLegendsLinesCanBeClicked) {
  Open(kPageWithSubmenu);
  Press(u'+');
  // A MouseEvent gives the row before the column, the reverse of CellAt.
  Send(MouseEvent{18, 78, textui::kMouseClick});
  EXPECT_THAT(console.Contents(), HasText(u"Load Previous Values?"));
  Press(Key::kEnter);
  EXPECT_EQ(ValueAt(1), u"[Disabled]");

  Press(u'+');
  // One column right of the legend's text area, so the click must do nothing; column 54 of the
  // same row works.
  Send(MouseEvent{20, 79, textui::kMouseClick});
  EXPECT_THAT(console.Contents(), Not(HasText(u"Save configuration")));
  Send(MouseEvent{20, 54, textui::kMouseClick});
  Press(Key::kEnter);
  EXPECT_EQ(processor.state(), State::kReturned);
  EXPECT_EQ(driver->buffers[u"Data"][0], 1);
  EXPECT_TRUE(engine::State().exitRequested);
}

}  // namespace
}  // namespace zorv::test
