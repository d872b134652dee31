// The screen buffer, its flush, the drawing primitives and the meaning of keys.
#include <random>

#include "tests/textui/text_screen_test.h"
#include "textui/calendar.h"
#include "textui/drawing.h"
#include "textui/keys.h"
#include "textui/text_metrics.h"

namespace zorv::test {
namespace {

using namespace textui;

class ScreenTest : public TextScreenTest {
 protected:
  // What reaches the console when everything is flushed.
  Text Flush() {
    const size_t before = console.written().size();
    MarkAllRowsDirty();
    FlushScreen();
    return console.written().substr(before);
  }
};

TEST_F(ScreenTest, TakesTheLargeModeWhenThereIsOne) {
  EXPECT_EQ(console.state().mode, 0);
  EXPECT_OK(post->SetPostCursorPosition(79, 23));
  EXPECT_EQ(post->SetPostCursorPosition(0, 24), Status::kUnsupported);
  EXPECT_EQ(post->SetPostCursorPosition(80, 0), Status::kUnsupported);

  UseLargeConsole();
  EXPECT_EQ(console.mode(), (sim::TextConsole::Mode{100, 31}));
  EXPECT_OK(post->SetPostCursorPosition(99, 30));
}

TEST_F(ScreenTest, FlushSendsOnlyTheStretchThatChanged) {
  const struct {
    int column;
    Text sent;
  } cases[] = {{30, u"x"}, {10, u"aaaaaaaaaax"}, {55, u"xaaaa"}, {48, u"x"}, {49, u"xaaaaaaaaaa"}};
  for (const auto& [column, sent] : cases) {
    DrawString(0, 2, Text(60, u'a'), 0x1F);
    Flush();
    DrawString(column, 2, u"x", 0x1F);
    EXPECT_EQ(Flush(), sent) << column;
    EXPECT_EQ(console.CellAt(column, 2).character, u'x');
    EXPECT_EQ(Flush(), u"");
  }
}

TEST_F(ScreenTest, NarrowCharacterOverAWideGlyphAlsoRewritesItsSecondHalf) {
  DrawString(20, 2, u"中", kKeepAttribute);
  Flush();
  DrawString(20, 2, u"x", kKeepAttribute);
  EXPECT_EQ(Flush(), u"x ");
}

TEST_F(ScreenTest, AWideGlyphOverTheFirstHalfOfAnotherRewritesItsSecondHalf) {
  // The cell that the console's glyph loses its second half in stays unchanged in the buffer, in the same run or, when
  // its colour starts there, in the next.
  for (const int colourFrom : {80, 22}) {
    ClearScreen();
    DrawString(0, 2, Text(colourFrom, u'a'), kLightGray);
    DrawString(colourFrom, 2, Text(80 - colourFrom, u'a'), 0x1F);
    DrawString(21, 2, u"中", kKeepAttribute);
    Flush();
    DrawString(20, 2, u"中", kKeepAttribute);
    EXPECT_EQ(Flush(), u"中a") << colourFrom;
    EXPECT_EQ(TextAt(19, 2, 5), u"a中aa") << colourFrom;
    EXPECT_THAT(HalfGlyphs(), IsEmpty()) << colourFrom;
  }
}

TEST_F(ScreenTest, WideAndNarrowTextDrawnOverEachOtherReachesTheConsoleWhole) {
  // Whatever overlaps whatever, after each flush the console shows the row as its glyphs lie from the row's start.
  std::minstd_rand random{32};
  const auto pick = [&](int count) { return static_cast<int>(random() % count); };
  constexpr TextView kGlyphs = u"ab中文";
  const int row = 2;
  for (int round = 0; round < 300; ++round) {
    for (int draws = 1 + pick(3); draws > 0; --draws) {
      Text text;
      for (int length = 1 + pick(6); length > 0; --length) text += kGlyphs[pick(4)];
      DrawString(pick(60), row, text, pick(2) ? kLightGray : 0x1F);
    }
    Flush();

    Text expected, shown;
    for (int column = 0; column < 80;) {
      const int cell = CellIndex(column, row);
      expected += ActiveScreen()->characters[cell];
      shown += console.CellAt(column, row).character;
      ASSERT_EQ(console.CellAt(column, row).attribute, ActiveScreen()->attributes[cell]) << round << " " << column;
      if (IsWideGlyph(ActiveScreen()->characters[cell])) {
        expected += u'\0';
        shown += console.CellAt(column + 1, row).character;
      }
      column += IsWideGlyph(ActiveScreen()->characters[cell]) ? 2 : 1;
    }
    ASSERT_EQ(shown, expected) << round;
    ASSERT_THAT(HalfGlyphs(), IsEmpty()) << round;
  }
}

TEST_F(ScreenTest, AWideGlyphInARowsLastColumnLeavesTheNextRowAlone) {
  // It has no room there: the column shows a blank, also when the flush goes cell by cell for want of memory.
  for (const bool withoutMemory : {false, true}) {
    ClearScreen();
    DrawString(0, 3, u"xyz", kKeepAttribute);
    Flush();
    DrawString(78, 2, u"a中", kKeepAttribute);
    if (withoutMemory) faults.Fail("AllocatePool", Status::kOutOfResources);
    Flush();
    faults.Heal("AllocatePool");
    EXPECT_EQ(TextAt(78, 2, 2), u"a ") << withoutMemory;
    EXPECT_EQ(TextAt(0, 3, 3), u"xyz") << withoutMemory;
    EXPECT_THAT(HalfGlyphs(), IsEmpty()) << withoutMemory;
  }
}

TEST_F(ScreenTest, ABoxOverHalfOfAWideGlyphKeepsItsFrame) {
  // Flushed or still only in the buffer, the glyph would otherwise be written over the box's left edge.
  for (const bool flushed : {true, false}) {
    ClearScreen();
    DrawString(19, 2, u"中", kKeepAttribute);
    if (flushed) Flush();
    DrawBox({20, 1, 5, 3}, 0x1F);
    Flush();
    EXPECT_EQ(TextAt(19, 2, 2), u" │") << flushed;
  }
}

TEST_F(ScreenTest, ABoxAndItsShadowOverWideGlyphsLeaveNoHalfOfOneAtEitherEdge) {
  // Glyphs start at the even columns; which edges of the box and of its shadow cut one depends on its column and width.
  const struct {
    int column;
    int width;
  } cases[] = {{13, 6}, {13, 5}, {14, 5}, {14, 6}};
  for (const bool flushed : {true, false}) {
    for (const auto& [column, width] : cases) {
      ClearScreen();
      for (int row = 1; row <= 6; ++row) DrawString(10, row, u"中文中文中文中文中文", kKeepAttribute);
      if (flushed) Flush();
      DrawBox({column, 2, width, 3}, 0x1F, {.shadow = true});
      Flush();
      EXPECT_THAT(HalfGlyphs(), IsEmpty()) << column << " " << width << " " << flushed;
      EXPECT_EQ(TextAt(column, 2, width), u"┌" + Text(width - 2, u'─') + u"┐");
      EXPECT_EQ(TextAt(column, 4, width), u"└" + Text(width - 2, u'─') + u"┘");
    }
  }
}

TEST_F(ScreenTest, FlushStartsInBlackAndSparesTheBottomRightCell) {
  FillArea({0, 0, 3, 1}, kBlack);
  DrawString(77, 23, u"abcdef", 0x1F);
  Flush();
  EXPECT_EQ(console.CellAt(0, 0).attribute, 0x00);
  EXPECT_EQ(TextAt(77, 23, 3), u"ab ");
}

TEST_F(ScreenTest, FlushesCellByCellWithoutMemory) {
  UseLargeConsole();
  DrawString(4, 1, u"low", 0x4F);
  DrawString(96, 30, u"end!", 0x4F);
  MarkRowsDirty(1, 30);
  faults.Fail("AllocatePool", Status::kOutOfResources);
  FlushScreen();
  faults.Heal("AllocatePool");
  // Writing the bottom-right cell would have scrolled the console up a row.
  EXPECT_EQ(console.Row(1), u"    low");
  EXPECT_EQ(console.CellAt(4, 1).attribute, 0x4F);
  EXPECT_EQ(TextAt(96, 30, 4), u"end ");
}

TEST_F(ScreenTest, DrawsNothingWithoutItsBuffers) {
  faults.Fail("AllocatePool", Status::kOutOfResources, 1, 1);
  EXPECT_EQ(AllocateScreenBuffers(), Status::kOutOfResources);
  DrawBox({1, 1, 10, 5}, 0x1F);
  EXPECT_OK(post->DisplayPostMessage(u"lost"));
  EXPECT_EQ(SaveScreen(), nullptr);
  EXPECT_EQ(Flush(), u"");
}

TEST_F(ScreenTest, DrawingOffTheScreenIsClipped) {
  UseLargeConsole();
  DrawString(90, 30, Text(5000, u'x'), 0x1F);
  FillArea({150, 2, 10, 3}, 0x4F);
  DrawBox({-3, -3, 500, 500}, 0x2F, {.frame = false, .shadow = true});
  Flush();
  EXPECT_EQ(console.CellAt(98, 29).attribute, 0x2F);
  EXPECT_EQ(console.CellAt(99, 29).attribute, 0x07);
  EXPECT_EQ(console.CellAt(0, 30).attribute, 0x07);
}

TEST_F(ScreenTest, EscapesChangeTheAttributeAndTakeNoCell) {
  const struct {
    Text text;
    Text shown;
    uint8_t attribute;
  } cases[] = {
      {u"\x1B[1;37;41mAB", u"AB", 0x4F},
      {u"\x1B[;;41mAB", u"AB", 0x4F},
      {u"\x1B[0;32;40mAB", u"AB", 0x02},
      {u"\x1B[mAB", u"AB", 0x1F},
      {u"\uFFF1AB", u"AB", 0x1F},
      // An intensity is bright or not: it never reaches the background's bits.
      {u"\x1B[2;37;40mAB", u"AB", 0x0F},
  };
  for (const auto& [text, shown, attribute] : cases) {
    ClearScreen();
    DrawString(0, 0, text, 0x1F);
    Flush();
    EXPECT_EQ(console.Row(0), shown);
    EXPECT_EQ(console.CellAt(1, 0).attribute, attribute);
  }
  EXPECT_FALSE(ParseColorEscape(u"\x1B[1;37;41"));
  EXPECT_FALSE(ParseColorEscape(u"\x1B[1;37;41;0;0m"));
}

TEST_F(ScreenTest, WrapsByCells) {
  const struct {
    Text text;
    int width;
    std::vector<Text> lines;
  } cases[] = {
      {u"alpha beta", 7, {u"alpha", u"beta"}},
      {u"abcdefghij", 4, {u"abcd", u"efgh", u"ij"}},
      {u"a\r\n\nb\rc\n", 9, {u"a", u"", u"b", u"c"}},
      {u"中文字", 5, {u"中文", u"字"}},
      {u"中a", 0, {u"中", u"a"}},
      {u"abcdefgh\x1B[;;41mij", 12, {u"abcdefgh", u"\x1B[;;41mij"}},
      {u"", 5, {}},
  };
  for (const auto& [text, width, lines] : cases) EXPECT_EQ(WrapString(text, width), lines) << ToUtf8(text);
}

TEST_F(ScreenTest, AlignedTextStaysBetweenItsColumns) {
  DrawAlignedString(2, 10, 0, TextAlignment::kRight, u"abc", 0x07);
  DrawAlignedString(2, 7, 1, TextAlignment::kCenter, u"中文字体", 0x07);
  DrawMultiLineString({2, 2, 5, 2}, u"one\n\ntwo\nthree", 0x07);
  Flush();
  EXPECT_THAT(Rows(0, 5), ElementsAre(u"       abc", u"  中文", u"  one", u"  two", u""));
}

TEST(KeysTest, MapsKeysWithTheirModifiers) {
  using enum ControlAction;
  const struct {
    Key key;
    ControlAction action;
  } cases[] = {
      {Key::kTab, kNext},
      {Key::kTab.With(efi::kLeftShift), kPrevious},
      {Key::kTab.With(efi::kLeftControl), kNone},
      {Key::kTab.With(efi::kRightShift | efi::kLeftAlt), kNone},
      {u'k', kKeyK},
      {u'K', kAlpha},
      {u'5', kNumeric},
      {u'.', kNone},
      {Key::kEscape, kAbort},
  };
  for (const auto& [key, action] : cases) EXPECT_EQ(MapKeyToAction(RecordOf(key)), action);
}

TEST(CalendarTest, AgreesWithTheStandardCalendar) {
  using namespace std::chrono;
  // Year 0 too: the date fields reach it, and its January and February count back into year -1.
  for (sys_days day = 0y / January / 1; day < 2101y / April / 1; day += days{13}) {
    const year_month_day date{day};
    const efi::Time time{static_cast<uint16_t>(int{date.year()}), static_cast<uint8_t>(unsigned{date.month()}),
                         static_cast<uint8_t>(unsigned{date.day()})};
    ASSERT_EQ(GetDayOfWeek(time), weekday{day}.c_encoding()) << time.year;
  }
}

}  // namespace
}  // namespace zorv::test
