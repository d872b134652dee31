#include "gfx/font.h"
#include "gui/framework/images/fonts.h"
#include "gui/framework/widgets/boxed_label_widget.h"
#include "tests/support/gui/gui_test.h"
#include "themes/palette.h"

namespace zorv::test {
namespace {

using namespace gui;

class LabelTest : public GuiTest {
 protected:
  void SetUp() override {
    OpenScreen();
    label = &Create<CLabelWidget>(page().view());
    label->view().SetPosition(100, 100);
    label->view().SetSize(200, 30);
  }

  static int WidthOf(TextView text) { return GetFont(18).Measure(text); }

  static std::vector<Text> Lines(TextView text, TextView widthOf, bool atWords = true) {
    const TextLayout layout{text};
    std::vector<Text> lines;
    for (const auto line : layout.BreakLines(GetFont(18), WidthOf(widthOf), atWords))
      lines.emplace_back(layout.textOf(line));
    return lines;
  }

  CLabelWidget* label;
};

TEST_F(LabelTest, LinesBreakAtWordsLineFeedsOrFailingThatAtCharacters) {
  EXPECT_THAT(Lines(u"one two three", u"one two th"), ElementsAre(u"one two ", u"three"));
  EXPECT_THAT(Lines(u"one   one", u"one"), ElementsAre(u"one   ", u"one"));
  EXPECT_THAT(Lines(u"0000000", u"000"), ElementsAre(u"000", u"000", u"0"));
  EXPECT_THAT(Lines(u"WW", u"i"), ElementsAre(u"W", u"W"));
  EXPECT_THAT(Lines(u"a\r\n\nb\n", u"plenty"), ElementsAre(u"a ", u"", u"b", u""));
  EXPECT_THAT(Lines(u"0000 00", u"00.", false), ElementsAre(u"000", u"0 0", u"0"));
  EXPECT_THAT(Lines(u"text", u""), IsEmpty());
}

TEST_F(LabelTest, AViewCanTakeItsSizeFromTheText) {
  label->SetTextMargin({0, 5});
  label->view().SetAutoHeight(true);
  label->SetText(u"one\ntwo\nthree");
  EXPECT_EQ(label->view().height(), 80);

  label->view().SetAutoHeight(false);
  label->view().SetAutoWidth(true);
  label->SetRightInset(10);
  label->SetText(u"\x1b[0;31;40mjust fits");
  Settle();
  EXPECT_EQ(label->view().width(), WidthOf(u"just fits") + 10);
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"just fits"));
  EXPECT_THAT(ClippedTexts(), IsEmpty());

  // The text is measured in the box it is drawn in, which margins and both insets narrow.
  label->view().SetAutoWidth(false);
  label->view().SetAutoHeight(true);
  label->view().SetWidth(200);
  label->SetTextMargin({20, 0});
  label->SetLeftInset(30);
  constexpr TextView kWrapped = u"one two three four five six seven eight nine ten eleven twelve";
  label->SetText(kWrapped);
  Settle();
  EXPECT_THAT(ClippedTexts(), IsEmpty());
  EXPECT_LE(AreaOfText(kWrapped).right, 300 - 20 - 10);
}

TEST_F(LabelTest, EscapesColourWhatFollowsThem) {
  const struct {
    TextView text;
    Color color;
  } cases[] = {
      {u"\x1b[0;31;40mIIII", 0xFFFF0037},
      {u"\\x1b[;44;mIIII", 0xFFFFFF10},
      {u"\x1b[0;99mIIII", gfx::kBlack},
      {u"\x1b[mIIII", palette::kText},
      {u"\x1b[31mIIII", palette::kText},
      {u"\x1b[;45m\nIIII", gfx::kWhite},
      // A sensor's warning, legible on the panels it is shown on.
      {u"\x1b[;42;mIIII", 0xFFFF5555},
  };
  label->SetTextSize(40);
  label->view().SetHeight(100);
  for (const auto& [text, color] : cases) {
    label->SetText(text);
    Settle();
    EXPECT_GT(CountPixels(label->view().bounds(), color), 100) << ToUtf8(text);
    EXPECT_THAT(label->text(), Not(HasText(u"m")));
  }
}

TEST_F(LabelTest, TextIsAlignedButNeverLosesItsStart) {
  label->SetHorizontalAlignment(Align::kEnd);
  label->SetText(u"short");
  EXPECT_EQ(AreaOfText(u"short").right, 300);
  label->SetHorizontalAlignment(Align::kCenter);
  EXPECT_EQ(Spot{u"short"}, Spot{label->view()});

  constexpr TextView kLong = u"far too long a text for a view of this modest size to hold";
  for (const bool multiLine : {false, true}) {
    label->SetMultiLine(multiLine);
    label->SetText(kLong);
    EXPECT_EQ(AreaOfText(kLong).left, 100);
    EXPECT_EQ(AreaOfText(kLong).top, 106);
    EXPECT_THAT(ClippedTexts(), ElementsAre(kLong));
  }
}

TEST_F(LabelTest, TheCaretStandsBeforeItsCharacterOrAtTheStartOfAnEmptyLabel) {
  const auto caretAt = [](int x, int top) { return CountPixels({x, top, x + 1, top + 22}, palette::kText) >= 16; };
  label->view().SetHeight(60);
  label->SetVerticalAlignment(Align::kStart);
  label->SetLeftInset(7);
  label->SetCaret(0);
  Settle();
  EXPECT_TRUE(caretAt(107, 100));

  label->SetText(u"aa\naa");
  label->SetCaret(2);
  Settle();
  EXPECT_TRUE(caretAt(107 + WidthOf(u"aa"), 100));
  label->SetCaret(3);
  Settle();
  EXPECT_TRUE(caretAt(107, 122));
}

TEST_F(LabelTest, TheHintBoxWrapsItsTextAndHidesBehindThePage) {
  CBoxedLabelWidget& hint = GetMainWindow().hintBox();
  hint.view().SetSize(115, 25);
  hint.view().SetVisible(true);
  hint.SetText(u"Select your preferred language");
  Settle();
  EXPECT_EQ(hint.view().bounds(), Rect::At(0, 0, 115, 42));
  EXPECT_THAT(ClippedTexts(), IsEmpty());
  EXPECT_EQ(ScreenPixel(1, 1), gfx::kWhite);

  hint.view().SendToBack();
  Settle();
  EXPECT_THAT(VisibleTexts(), IsEmpty());
  EXPECT_EQ(ScreenPixel(1, 1), palette::kGround);
}

}  // namespace
}  // namespace zorv::test
