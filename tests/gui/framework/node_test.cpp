#include "gui/controls/control_table.h"
#include "gui/pages/page_builder.h"
#include "tests/support/gui/gui_test.h"
#include "themes/controls.h"

namespace zorv::test {
namespace {

using namespace gui;
using style::At, themes::kPushButton;

constexpr Style kScreen = style::Size(1024, 768) | style::Background(palette::kGround);

class NodeTest : public GuiTest {
 protected:
  NodeTest() {
    OpenScreen();
    RegisterControls();
  }

  void ShowPage(const NodePtr& page) {
    ShowPageNode(page);
    Settle();
  }
};

TEST_F(NodeTest, AButtonMayReplaceThePageItIsOn) {
  NodePtr page;
  const auto replace = [&] {
    ShowPageNode(page = ScreenPage(kScreen, {}, {Button(kPushButton, Text{u"Second"}, [] {})}));
  };
  ShowPage(page = ScreenPage(kScreen, {}, {Button(kPushButton, Text{u"First"}, replace)}));
  mouse.Click(u"First");
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"Second"));
  EXPECT_EQ(FocusedText(), u"Second");
}

TEST_F(NodeTest, ARefreshDrawsOnlyWhatChangedAndAPageKeepsItsFocus) {
  Text text = u"Old";
  const NodePtr page =
      ScreenPage(kScreen, {},
                 {
                     Node(ControlTypeCode::kNoControl, {}),
                     Node(ControlTypeCode::kBareView, {}, nullptr, {Button(kPushButton, Text{u"One"}, [] {})}),
                     Button(
                         kPushButton | At(0, 100), [&] { return text; }, [] {}),
                 });
  ShowPage(page);
  mouse.Click(u"Old");
  display.TakeDrawnAreas();
  RefreshMainPages();
  Settle();
  EXPECT_THAT(display.TakeDrawnAreas(), IsEmpty());

  const NodePtr other = ScreenPage(kScreen, {}, {});
  ShowPage(other);
  EXPECT_THAT(VisibleTexts(), IsEmpty());
  text = u"New";
  ShowPage(page);
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"One", u"New"));
  EXPECT_EQ(FocusedText(), u"New");
}

}  // namespace
}  // namespace zorv::test
