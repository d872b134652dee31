// The message, timed and progress boxes, opened through the POST screen protocol.
#include "base/event.h"
#include "base/format.h"
#include "engine/hooks.h"
#include "strings/text_screen.h"
#include "tests/textui/text_screen_test.h"
#include "textui/post_text.h"

namespace zorv::test {
namespace {

using efi::MessageBoxHotKey;
using efi::MessageBoxType;
using efi::ProgressPhase;

// No button has this number, so finding it still there shows that the box wrote no answer.
constexpr uint8_t kUntouched = 0xAA;

class MessageBoxTest : public TextScreenTest {
 protected:
  void Open(MessageBoxType type, Text text = u"Continue?") {
    StartDialog([=, this] { return post->DisplayMessageBox(u"Test", text.c_str(), type, &answer); });
  }

  void OpenExtended(MessageBoxType type, std::vector<efi::StringId> buttons,
                    std::vector<MessageBoxHotKey> hotKeys = {}) {
    StartDialog([=, this] {
      return post->DisplayMessageBoxEx(u"Test", u"Which of these shall it be?", u"Legend", 5, type, buttons.data(),
                                       buttons.size(), hotKeys.data(), hotKeys.size(), &answer, &key);
    });
  }

  uint8_t answer = kUntouched;
  MessageBoxHotKey key;
};

TEST_F(MessageBoxTest, IsCentredAndQuietWhileItWaits) {
  Open(MessageBoxType::kYesNo);
  EXPECT_THAT(Block({33, 8, 13, 7}), ElementsAre(u"┌─── Test ──┐",  //
                                                 u"│           │",  //
                                                 u"│ Continue? │",  //
                                                 u"│           │",  //
                                                 u"├───────────┤",  //
                                                 u"│ Yes No    │",  //
                                                 u"└───────────┘"));
  // The high digit is the background, the low one the text: white on blue for the frame, white on
  // black for the selected Yes, white on blue again for No. Column 47 of row 15 lies outside the
  // box, in its shadow.
  EXPECT_EQ(console.CellAt(33, 8).attribute, 0x1F);
  EXPECT_EQ(console.CellAt(35, 13).attribute, 0x0F);
  EXPECT_EQ(console.CellAt(39, 13).attribute, 0x1F);
  EXPECT_EQ(console.CellAt(47, 15).attribute, 0x00);

  const Text written = console.written();
  processor.RunFor(1s);
  EXPECT_EQ(console.written(), written);
}

TEST_F(MessageBoxTest, AnswersWithTheButtonChosen) {
  // Left and Right stop at the ends: in the third row the second Left stays on the first button,
  // where wrapping would give 1. Escape answers Yes/No with 1 although Yes is selected.
  const struct {
    MessageBoxType type;
    std::vector<Key> keys;
    uint8_t answer;
  } cases[] = {
      {MessageBoxType::kYesNo, {Key::kEnter}, 0},
      {MessageBoxType::kYesNo, {Key::kRight, Key::kEnter}, 1},
      {MessageBoxType::kOkCancel, {Key::kRight, Key::kLeft, Key::kLeft, Key::kEnter}, 0},
      {MessageBoxType::kYesNo, {Key::kEscape}, 1},
      {MessageBoxType::kOk, {Key::kRight, Key::kEnter}, 0},
      {MessageBoxType::kCustom, {Key::kRight, Key::kEscape}, 1},
  };
  for (const auto& row : cases) {
    Open(row.type);
    for (const Key& pressed : row.keys) Press(pressed);
    EXPECT_EQ(result, Status::kSuccess);
    EXPECT_EQ(std::exchange(answer, kUntouched), row.answer);
  }
}

TEST_F(MessageBoxTest, WorksInsideACallbackAndDropsTypeAhead) {
  StartDialog([this] {
    const RaisedTpl level{efi::Tpl::kCallback};
    return post->DisplayMessageBox(u"Test", u"Continue?", MessageBoxType::kYesNo, &answer);
  });
  // Both keys are waiting together. Right moves to No and Left is thrown away; if it counted,
  // Enter would answer 0.
  keyboard.Queue(Key::kRight);
  keyboard.Queue(Key::kLeft);
  processor.RunFor(200ms);
  Press(Key::kEnter);
  EXPECT_EQ(answer, 1);
}

TEST_F(MessageBoxTest, ThePostKeyCheckLeavesItsKeysAlone) {
  Open(MessageBoxType::kOk);
  // The hook runs between the key press and the box's own look at the keyboard. Had it taken the
  // Enter, the dialog would not return within the second.
  keyboard.Queue(Key::kEnter);
  engine::Hooks().postKeyCheck();
  EXPECT_EQ(processor.RunToEnd(1s), State::kReturned);
}

TEST_F(MessageBoxTest, IsWholeEachTimeItIsShown) {
  for (const int status : {1, 7}) {
    SetPostStatus(status);
    for (int time = 0; time < 2; ++time) {
      // Colours the pixels directly, without the console. At status 1 the box has to bring this
      // colour back on closing, even though the second Fill has blackened it; at status 7 the
      // black stays.
      display.Fill(0x336699);
      const size_t before = console.written().size();
      Open(MessageBoxType::kOk);
      EXPECT_THAT(console.written().substr(before), AllOf(HasText(u" Test "), HasText(u"Continue?"), HasText(u"Ok")));
      display.Fill(0);
      Press(Key::kEnter);
      EXPECT_EQ(display.PixelAt(5, 5), status == 1 ? 0x336699 : 0);
    }
  }
}

TEST_F(MessageBoxTest, KeepsAnyTextInsideItsFrame) {
  Text tall;
  for (int line = 0; line < 60; ++line) tall += Format(u"line %d\r\n", line);
  // Fifty glyphs of two cells each are too wide for one line, sixty lines are too many for the
  // box, and a single character is narrower than the buttons.
  for (const Text& text : {Text(50, u'中'), tall, Text{u"?"}}) {
    textui::ClearScreen();
    Open(MessageBoxType::kOkCancel, text);
    const textui::CellRect box = FindBox();
    for (int row = box.row + 1; row < box.lastRow(); ++row) {
      EXPECT_THAT(TextAt(box.lastColumn(), row, 2), testing::AnyOf(u"│ ", u"┤ ")) << row;
    }
    EXPECT_THAT(TextAt(box.column + 1, box.lastRow() - 1, box.width - 2), AllOf(HasText(u"Ok"), HasText(u"Cancel")));
    Press(Key::kEnter);
  }
}

TEST_F(MessageBoxTest, AColourOutlastsTheWrap) {
  // The sequence means bright white on red, which is attribute 0x4F. The two long words need 71
  // cells and break at the space between them, so the b's and the d of "end" come after the break.
  Open(MessageBoxType::kOk, u"\x1B[1;37;41m" + Text(30, u'a') + u' ' + Text(40, u'b') + u" end");
  EXPECT_THAT(console.Contents(), HasText(Text(40, u'b')));
  for (const auto& cell : console.cells()) {
    if (cell.character == u'b' || cell.character == u'd') EXPECT_EQ(cell.attribute, 0x4F);
  }
}

TEST_F(MessageBoxTest, CustomButtonsAreOneToFour) {
  OpenExtended(MessageBoxType::kCustom, std::vector<efi::StringId>(5, str::kOk));
  EXPECT_EQ(result, Status::kUnsupported);
  OpenExtended(MessageBoxType::kCustom, {});
  EXPECT_EQ(result, Status::kInvalidParameter);
  EXPECT_EQ(console.written(), u"");

  OpenExtended(MessageBoxType::kCustom, {str::kYes, str::kNo, str::kCancel});
  const textui::CellRect box = FindBox();
  EXPECT_EQ(console.CellAt(box.column, box.row).attribute, 0x4F);
  EXPECT_EQ(TextAt(box.column, box.lastRow() - 1, box.width), u"│  Yes        No      Cancel  │");
  // One Right more than there are steps; the choice stays on the third button.
  Press(Key::kRight, Key::kRight, Key::kRight, Key::kEnter);
  EXPECT_EQ(answer, 2);
}

TEST_F(MessageBoxTest, ALongTitleOrLegendLeavesTheCornersOfTheFrame) {
  const Text cut = Text(38, u'T') + u"...";
  // A width of 45 less two corners and two blanks leaves 41 cells. A title of 41 fits as it is;
  // from 42 on, 38 characters and three dots fill them.
  for (const int length : {41, 42, 44, 45, 60}) {
    const Text title(length, u'T');
    StartDialog([=, this] { return post->DisplayMessageBox(title.c_str(), u"Go?", MessageBoxType::kYesNo, &answer); });
    const textui::CellRect box = FindBox();
    EXPECT_EQ(box.width, 45);
    EXPECT_EQ(TextAt(box.column, box.row, box.width), u"┌ " + (length == 41 ? title : cut) + u" ┐") << length;
    Press(Key::kEscape);
  }

  const Text legend(60, u'T');
  StartDialog([=, this] {
    return post->DisplayMessageBoxEx(u"Test", u"Go?", legend.c_str(), 0, MessageBoxType::kNoButtons, nullptr, 0,
                                     nullptr, 0, &answer, &key);
  });
  const textui::CellRect box = FindBox();
  EXPECT_EQ(TextAt(box.column, box.lastRow(), box.width), u"└ " + cut + u" ┘");
  Press(Key::kEscape);
}

TEST_F(MessageBoxTest, OverChineseTextLeavesNoHalfGlyphBesideIt) {
  textui::SetPostTextTop(0);
  // Every other row starts a cell later, so that one edge or the other falls inside a glyph.
  for (int row = 0; row < 20; ++row) {
    EXPECT_OK(post->DisplayPostMessage((row % 2 ? u"x" + Text(39, u'中') : Text(40, u'中')).c_str()));
  }
  Open(MessageBoxType::kYesNo);
  EXPECT_THAT(HalfGlyphs(), IsEmpty());
  // The box spans columns 33 to 45 and its shadow 46 and 47. In row 10 glyphs start at even
  // columns, so the left edge cuts the one at 32 and a blank takes its place. In row 11 they start
  // at odd columns, and the shadow cuts the one at 47, leaving column 48 blank as well.
  EXPECT_THAT(Rows(10, 2), ElementsAre(HasText(u"中 │ Continue? │  中"), HasText(u"中│           │   中")));
  Press(Key::kEscape);
}

TEST_F(MessageBoxTest, WithoutButtonsItEndsOnAHotKeyOrElseOnAnyKey) {
  OpenExtended(MessageBoxType::kNoButtons, {}, {{efi::ScanCode::kUp}});
  EXPECT_THAT(console.Contents(), HasText(u"─ Legend ─"));
  processor.RunFor(1s);
  // Neither x nor Up with Alt held is the hot key, so the box is still open and there is no result
  // yet.
  Press(u'x', Key::kUp.With(efi::kLeftAlt));
  EXPECT_EQ(result, std::nullopt);
  Press(Key::kUp);
  EXPECT_EQ(result, Status::kSuccess);
  EXPECT_EQ(key.scanCode, efi::ScanCode::kUp);
  EXPECT_EQ(answer, kUntouched);

  // The alignment of the text is no button.
  for (const MessageBoxType type :
       {MessageBoxType::kNoButtons, efi::WithAlignment(MessageBoxType::kNoButtons, efi::TextAlignment::kLeft)}) {
    OpenExtended(type, {});
    Press(Key::kEnter);
    EXPECT_EQ(result, Status::kSuccess);
    EXPECT_EQ(answer, kUntouched);
  }
}

TEST_F(MessageBoxTest, FailureToCreateItsTimerIsReported) {
  faults.Fail("SetTimer", Status::kDeviceError);
  // Called directly, without StartDialog, since a box that cannot set its timer returns at once
  // instead of waiting.
  EXPECT_EQ(post->DisplayMessageBox(u"a", u"b", MessageBoxType::kOk, &answer), Status::kDeviceError);
  EXPECT_EQ(post->DisplayTimedMessageBox(u"a", u"b", 1, nullptr), Status::kDeviceError);
}

TEST_F(MessageBoxTest, TimedBoxGivesTheScreenBackDuringSetup) {
  textui::SetPostTextTop(11);
  EXPECT_OK(post->DisplayPostMessage(Text(70, u'-').c_str()));
  const Text before = console.Contents();
  SetPostStatus(5);

  efi::EventHandle timer = nullptr;
  EXPECT_OK(post->DisplayTimedMessageBox(u"Test", u"Replaced", 1, &timer));
  // The second box replaces the first while that one is still up. It has to last its own two
  // seconds, unharmed by the end of the first one's single second, and then bring back the text
  // from before both.
  EXPECT_OK(post->DisplayTimedMessageBox(u"Test", u"Wait", 2, &timer));
  EXPECT_NE(timer, nullptr);
  Stall(1900ms);
  EXPECT_THAT(console.Contents(), HasText(u"Wait"));
  Stall(200ms);
  EXPECT_EQ(console.Contents(), before);
}

TEST_F(MessageBoxTest, ProgressBoxFillsItsBar) {
  const auto blocks = [this] { return std::ranges::count(console.Contents(), u'█'); };
  auto* legend = static_cast<char16_t*>(MemAllocZero(16));
  CopyText({legend, 8}, u"Esc");
  void* box = nullptr;
  const auto update = [&](size_t percent, const char16_t* text = nullptr) {
    return post->DisplayProgressBox(ProgressPhase::kUpdate, nullptr, text, nullptr, percent, &box, &key);
  };

  ASSERT_OK(post->DisplayProgressBox(ProgressPhase::kOpen, u"Test", u"Erasing the drives", legend, 0, &box, &key));
  EXPECT_THAT(console.Contents(), AllOf(HasText(u"─0%─"), HasText(u" Esc ")));
  EXPECT_OK(update(50, u"Half way"));
  EXPECT_THAT(console.Contents(), AllOf(HasText(u"─50%─"), HasText(u"Half way"), Not(HasText(u"Erasing"))));
  // The bar has 20 cells, so 50 percent fills 10; the 150 below counts as 100.
  EXPECT_EQ(blocks(), 10);
  EXPECT_EQ(key, MessageBoxHotKey{});
  // The next update picks the key up and hands it out through `key`, which the update before left
  // empty.
  keyboard.Queue(u'q');
  EXPECT_OK(update(150));
  EXPECT_THAT(console.Contents(), HasText(u"─100%─"));
  EXPECT_EQ(blocks(), 20);
  EXPECT_EQ(key.character, u'q');

  EXPECT_OK(post->DisplayProgressBox(ProgressPhase::kClose, nullptr, nullptr, nullptr, 0, &box, nullptr));
  // Closing ends the use of `box`, so a later update is refused.
  EXPECT_EQ(update(10), Status::kUnsupported);
}

}  // namespace
}  // namespace zorv::test
