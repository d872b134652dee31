/*
 * Drives list boxes and drop-downs with keys and mouse, then compares the reports they send and
 * what the screen shows. A drop-down only reports the zero-based index chosen; its value stays as
 * it was until the test sets a new one. The drop-down tests also follow the open list, whose texts
 * are told apart from those of the form, and the live refresh, which is off while a list is open.
 */
#include "gui/controls/basic/button.h"
#include "gui/controls/basic/text_label.h"
#include "gui/controls/containers/statement_row_container.h"
#include "gui/controls/containers/vertical_list_container.h"
#include "gui/controls/lists/drop_down.h"
#include "gui/controls/lists/list_box.h"
#include "gui/controls/lists/list_item.h"
#include "gui/framework/widgets/label_widget.h"
#include "tests/gui/controls/leaf_test.h"

namespace zorv::test {
namespace {

using namespace gui;
using namespace gui::themes;

class ListBoxTest : public LeafTest {
 protected:
  void SetUp() override {
    LeafTest::SetUp();
    list = &Add<CListBox>(page(), kListBox | At(20, 20) | Width(300) | Focusable | ReportClose);
    reports = &Listen(*list);
    Give(*list, ValueTypeCode::kOption, uint64_t{0}, NumberedOptions(25));
    Focus(*list);
  }

  // As the user sees it: by the colour beside the text.
  static Text HighlightedText() {
    for (const ShownText& shown : ShownTexts())
      if (ScreenPixel(shown.area.left - 3, shown.area.top) == kSelection) return shown.text;
    return {};
  }

  CListBox* list = nullptr;
  std::vector<Reported>* reports = nullptr;
};

TEST_F(ListBoxTest, KeysMoveTheHighlightAndKeepItInSight) {
  EXPECT_THAT(VisibleTexts(), SizeIs(10));
  // Ten rows show at once. Page down from Option 1 lands on 20, the last row of the next page;
  // page up from 25 lands on 6, the first row of the page before 16 to 25. The arrows stop at the
  // ends, while '+' and '-' wrap round and also report their choice.
  const std::pair<Key, TextView> steps[] = {
      {Key::kUp, u"Option 1"},     {Key::kPageUp, u"Option 1"}, {Key::kPageDown, u"Option 20"},
      {Key::kDown, u"Option 21"},  {Key::kEnd, u"Option 25"},   {Key::kDown, u"Option 25"},
      {Key::kPageUp, u"Option 6"}, {Key::kHome, u"Option 1"},   {u'-', u"Option 25"},
      {u'+', u"Option 1"},
  };
  for (const auto& [key, expected] : steps) {
    Press(key);
    EXPECT_EQ(HighlightedText(), expected);
  }
  EXPECT_THAT(*reports, ElementsAre(Activated(24), Activated(0)));
}

TEST_F(ListBoxTest, AShorterListLeavesNoRowsBehindAndStillChooses) {
  Press(Key::kEnd);
  list->SetResource(NumberedOptions(2));
  Settle();
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"Option 1", u"Option 2"));
  // '+' reports index 1, so the highlight went back to row 0 when the list shrank; held at the
  // last row, it would have wrapped to 0.
  Press(u'+', Key::kEnter);
  EXPECT_THAT(Take(*reports), ElementsAre(Activated(1), Activated(1)));

  list->SetResource(OptionListRecord{});
  Press(Key::kDown, u'+', Key::kEnter, Key::kEscape);
  EXPECT_THAT(*reports, ElementsAre(Reported{ControlEventCode::kClosed}));
}

TEST_F(ListBoxTest, EscapeReturnsToTheCurrentRowAndOnlyAClickOutsideCloses) {
  const Reported closed{ControlEventCode::kClosed};
  // Enter after Escape reports index 0, the row of the current value, although the highlight had
  // moved to row 2.
  Press(Key::kDown, Key::kDown, Key::kEscape, Key::kEnter);
  mouse.Click(u"Option 4");
  mouse.Click({600, 600});
  EXPECT_THAT(*reports, ElementsAre(closed, Activated(0), Activated(3), closed));
}

TEST_F(ListBoxTest, AStatusListPagesNowhereAndStaysWithinItsTwoRows) {
  // Too low for both rows, so the second is cut off at the bottom.
  auto& status = Add<CListBox>(page(), kListBox | At(400, 20) | Size(300, 40) | FitRows(false) | Focusable);
  auto& statusReports = Listen(status);
  Give(status, ValueTypeCode::kOption, uint64_t{0},
       OptionListRecord{.options = {u"Off", u"On", u"[:S,05,R,xxx]Error!"}});
  Focus(status);
  // Off and On are the only rows that can be reached: the page keys leave the highlight where it
  // is, End stops at index 1, '+' wraps from 1 to 0 and '-' from 0 back to 1. Index 2, the status,
  // is not reported.
  Press(Key::kPageDown, Key::kEnter, Key::kEnd, Key::kEnter, Key::kPageUp, Key::kEnter, u'+', u'-');
  EXPECT_THAT(statusReports, ElementsAre(Activated(0), Activated(1), Activated(1), Activated(0), Activated(1)));
}

TEST_F(ListBoxTest, ASelectableItemReportsEnterAndClicks) {
  auto& item = Add<CSelectableItem>(page(), kBodyText | At(400, 20));
  auto& itemReports = Listen(item);
  Show(item, u"Alone");
  Focus(item);
  Press(Key::kEnter);
  mouse.Click(u"Alone");
  EXPECT_THAT(itemReports, ElementsAre(Activated(), Activated()));
}

// A form of twelve rows, each a prompt and a drop-down of twelve options.
class DropDownTest : public LeafTest {
 protected:
  void SetUp() override {
    LeafTest::SetUp();
    auto& form = Add<CVerticalListContainer>(page(), Bounds(0, 100, 837, 456));
    for (char16_t name = u'A'; name <= u'L'; ++name) {
      auto& row = Add<CStatementRowContainer>(form, Width(816) | AutoHeight | TopMargin(3));
      Show(Add<CTextLabel>(row, kBodyText | Size(500, 30)), Text{name});
      dropDowns.push_back(&Add<CDropDown>(row, kDropDown | Focusable));
      Give(*dropDowns.back(), ValueTypeCode::kOption, uint64_t{0}, NumberedOptions(12));
    }
    reports = &Listen(first());
    Focus(first());
  }

  CDropDown& first() { return *dropDowns.front(); }
  void Offer(std::vector<std::optional<Text>> options, uint64_t index) {
    Give(first(), ValueTypeCode::kOption, index, OptionListRecord{std::move(options)});
  }
  // Goes by the view tree and not by position, so an open list and the form's rows it covers are
  // told apart.
  static std::vector<Text> TextsInside(const CView& view) {
    std::vector<Text> texts;
    for (const ShownText& shown : ShownTexts())
      if (shown.view->IsInside(view)) texts.push_back(shown.text);
    return texts;
  }

  std::vector<CDropDown*> dropDowns;
  std::vector<Reported>* reports = nullptr;
};

TEST_F(DropDownTest, KeysChooseAnOptionAndOnlyReportIt) {
  Press(Key::kEnter, Key::kTab);
  EXPECT_THAT(TextsInside(first().list().view()), SizeIs(10));
  EXPECT_FALSE(LiveRefreshEnabled());
  Press(Key::kEnd, Key::kEnter);
  EXPECT_THAT(Take(*reports), ElementsAre(Activated(11)));
  // The closed control still shows Option 1, because the report alone does not change its value.
  EXPECT_THAT(TextsInside(first().view()), ElementsAre(u"Option 1"));
  EXPECT_TRUE(LiveRefreshEnabled());

  first().SetValueData(uint64_t{11});
  Press(Key::kEnter);
  EXPECT_THAT(TextsInside(first().list().view()), Contains(u"Option 12"));
  // Both moves of the highlight are dropped as the list closes, by Escape and then by Left. '+' on
  // the closed control steps from the value it was given, 11, and wraps to 0; from the highlight
  // it would have reported 11.
  Press(Key::kUp, Key::kEscape, Key::kEnter, Key::kUp, Key::kLeft, u'+');
  EXPECT_THAT(*reports, ElementsAre(Activated(0)));
  EXPECT_FALSE(first().isOpen());
}

TEST_F(DropDownTest, ThePointerOpensChoosesAndDismisses) {
  mouse.Click(first().arrow().view());
  mouse.Click(u"Option 5");
  mouse.Click(first().view());
  EXPECT_TRUE(first().isOpen());
  mouse.Click(first().arrow().view());
  EXPECT_FALSE(first().isOpen());
  mouse.Click(first().view());
  mouse.Click(u"C");
  EXPECT_FALSE(first().isOpen());
  EXPECT_THAT(*reports, ElementsAre(Activated(4)));
}

TEST_F(DropDownTest, TheListIsWholeWhereverItOpensAndTheRowsStayInPlace) {
  const std::vector<Text> closed = VisibleTexts();
  for (CDropDown* dropDown : dropDowns) {
    const Rect place = dropDown->view().bounds();
    Press(Key::kEnter);
    const Rect list = dropDown->list().view().bounds();
    EXPECT_EQ(dropDown->view().bounds(), place);
    EXPECT_TRUE(Rect::At(0, 100, 837, 456).Contains(list));
    // Two comparisons that must agree: the list opens upwards exactly when, placed 2 pixels below
    // the drop-down, it would pass the form's bottom edge at 556. A list 200 high fits under a
    // drop-down ending at 354 but goes above one ending at 355.
    EXPECT_EQ(list.top<place.top, place.bottom + 2 + list.height()> 556);
    EXPECT_EQ(CountPixels(Rect::At(list.left + 7, list.top + 30, 1, 190), kField), 190);
    // The list has to be closed before Down can move the focus to the next drop-down.
    Press(Key::kEscape, Key::kDown);
  }
  EXPECT_EQ(VisibleTexts(), closed);
  EXPECT_TRUE(ScreenEqualsFullRedraw());
}

TEST_F(DropDownTest, AStatusReplacesTheChoiceAndIsNoOption) {
  Offer({u"Off", u"On", u"[:S,05,R,xxx]Error!"}, 2);
  EXPECT_EQ(FindShownText(u"Error")->color, 0xFFFF0037);
  EXPECT_FALSE(first().arrow().view().visible());
  Press(Key::kEnter);
  EXPECT_THAT(TextsInside(first().list().view()), ElementsAre(u"Off", u"On"));
  // The current value 2 has no row in the list, so the highlight starts at the first one.
  Press(Key::kEnter);
  EXPECT_THAT(*reports, ElementsAre(Activated(0)));

  Offer({u"Off", u"On", u"[:N,05,R,xxx]Error!"}, 1);
  EXPECT_EQ(FindShownText(u"On")->color, kTextBright);
  EXPECT_TRUE(first().arrow().view().visible());
}

TEST_F(DropDownTest, ColorHeadersAreReadWithinTheText) {
  // A header cut short is shown as plain text in the default colours. The lower-case ff in the
  // last case counts as 00, so FFFFff00 gives the text colour 0xFFFF0000.
  const struct {
    TextView option;
    TextView shown;
    Color color;
    Color fill;
  } cases[] = {
      {u"[:C,03,FFFF0000,FF000000]Hot", u"Hot", 0xFFFF0000, gfx::kBlack},
      {u"[:C,FF", u"[:C,FF", kTextBright, kField},
      {u"[:C,FF,FFFFff00,FF000080]Short", u"Short", 0xFFFF0000, 0xFF000080},
  };
  for (const auto& [option, shown, color, fill] : cases) {
    Offer({Text{option}, std::nullopt, u"[:"}, 0);
    ASSERT_THAT(TextsInside(first().view()), ElementsAre(shown));
    EXPECT_EQ(FindShownText(shown)->color, color);
    EXPECT_EQ(ScreenPixel(first().view().absX() + 180, first().view().absY() + 15), fill);
  }
}

TEST_F(DropDownTest, AnOptionWithoutANameHasARowAndDoesNotPassForAnother) {
  Offer({u"One", u"", u"Two"}, 0);
  first().SetValueData(uint64_t{1});
  EXPECT_THAT(TextsInside(first().view()), IsEmpty());
  Press(Key::kEnter);
  // Two starts more than a full row below One; had the nameless option been left out, it would
  // follow directly.
  EXPECT_GT(AreaOfText(u"Two").top, AreaOfText(u"One").bottom + AreaOfText(u"One").height());
}

TEST_F(DropDownTest, TheRefreshResumesHoweverAnOpenListGoes) {
  Press(Key::kEnter);
  SetState(first(), ControlState::kSuppressed);
  EXPECT_TRUE(LiveRefreshEnabled());
  Focus(*dropDowns[1]);
  Press(Key::kEnter);
  // If the refresh were not stopped here, the check after the removal would prove nothing.
  ASSERT_FALSE(LiveRefreshEnabled());
  dropDowns[1]->view().Remove();
  EXPECT_TRUE(LiveRefreshEnabled());
}

}  // namespace
}  // namespace zorv::test
