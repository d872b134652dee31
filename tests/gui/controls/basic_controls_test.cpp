#include "gui/controls/basic/button.h"
#include "gui/controls/basic/check_box.h"
#include "gui/controls/basic/clock.h"
#include "gui/controls/basic/text_icon_item.h"
#include "gui/controls/basic/text_label.h"
#include "gui/controls/display/picture_box.h"
#include "gui/framework/widgets/label_widget.h"
#include "tests/gui/controls/leaf_test.h"

namespace zorv::test {
namespace {

using namespace gui;
using namespace gui::themes;

using enum ControlEventCode;
using BasicControlsTest = LeafTest;

TEST_F(BasicControlsTest, LabelFollowsItsTextAndShowsNothingForAnEmptyOne) {
  auto& label = Add<CTextLabel>(page(), kBodyText | At(10, 10) | Width(100) | AutoHeight | MinimumHeight(40));
  Show(label, u"Short");
  EXPECT_EQ(label.view().height(), 40);
  Show(label, u"A help text of three lines or more");
  EXPECT_GT(label.view().height(), 40);
  EXPECT_THAT(ClippedTexts(), IsEmpty());

  Give(label, ValueTypeCode::kUint16, uint64_t{0xFF});
  Give(label, ValueTypeCode::kNone, Text{u"not shown"});
  Give(label, ValueTypeCode::kString, {});
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"255"));

  Show(label, u"");
  EXPECT_THAT(VisibleTexts(), IsEmpty());
  EXPECT_EQ(label.view().height(), 0);
}

// The margins are part of the label: a text that follows its text must not lose them to it.
TEST_F(BasicControlsTest, LabelThatFollowsItsTextKeepsItsMargins) {
  auto& tall = Add<CTextLabel>(page(), kBodyText | Width(100) | PaddingY(6) | AutoHeight | MinimumHeight(40));
  Show(tall, u"A help text of three lines or more");
  ASSERT_GT(tall.label().view().height(), 40);
  EXPECT_EQ(tall.view().height(), tall.label().view().height() + 12);

  auto& wide = Add<CTextLabel>(page(), kBodyText | Y(200) | PaddingX(8) | AutoWidth | AutoHeight);
  Show(wide, u"Wide");
  EXPECT_EQ(wide.view().width(), wide.label().view().width() + 16);
  EXPECT_THAT(ClippedTexts(), IsEmpty());
}

TEST_F(BasicControlsTest, LabelReactsToThePointerUnlessGrayed) {
  auto& label = Add<CTextLabel>(page(), kBodyText | Bounds(10, 10, 200, 60) | Background.hovered(kRaised));
  auto& reports = Listen(label);
  Show(label, u"Prompt");
  mouse.Click(u"Prompt");
  EXPECT_THAT(Take(reports), ElementsAre(Reported{kTextLabelClicked}));
  EXPECT_EQ(ScreenPixel(200, 12), kRaised);

  // Grayed under the pointer, it must not come back hovered.
  SetState(label, ControlState::kGrayed);
  mouse.Click(u"Prompt");
  EXPECT_THAT(reports, IsEmpty());
  EXPECT_EQ(FindShownText(u"Prompt")->color, kTextGrayed);
  mouse.MoveTo({500, 500});
  SetState(label, ControlState::kNormal);
  Settle();
  EXPECT_EQ(ScreenPixel(200, 12), kGround);
}

TEST_F(BasicControlsTest, ButtonReportsFocusHoverAndActivationInOrder) {
  auto& button = Add<CButton>(page(), kPushButton | At(10, 10) | ReportHover);
  auto& other = Add<CButton>(page(), kPushButton | At(200, 10));
  auto& reports = Listen(button);
  Show(button, u"Ok");
  const Reported left{kPointerLeft, uint64_t{1}};

  Focus(button);
  Press(Key::kEnter);
  EXPECT_THAT(Take(reports), ElementsAre(Reported{kButtonFocusIn, uint64_t{1}}, left, Activated()));
  EXPECT_EQ(ScreenPixel(20, 25), kAccent);
  mouse.Click(u"Ok");
  EXPECT_THAT(Take(reports), ElementsAre(Reported{kPointerEntered, uint64_t{0}}, left, Activated()));
  Focus(other);
  EXPECT_THAT(Take(reports), ElementsAre(left, Reported{kButtonFocusOut, uint64_t{0}}));

  SetState(button, ControlState::kGrayed);
  mouse.Click(u"Ok");
  EXPECT_THAT(reports, IsEmpty());
}

TEST_F(BasicControlsTest, ButtonStylesDecideWhatActivatesIt) {
  auto& tab = Add<CButton>(page(), kPushButton | At(10, 10) | ActivateOnFocus);
  auto& mute = Add<CButton>(page(), kPushButton | At(200, 10) | Focusable(false));
  auto& pointerOnly = Add<CButton>(page(), kPushButton | At(400, 10) | Focusable(false) | ReportWhenNotFocusable);
  auto &tabReports = Listen(tab), &muteReports = Listen(mute), &pointerReports = Listen(pointerOnly);
  Focus(tab);
  for (const CButton* button : {&tab, &mute, &pointerOnly}) mouse.Click(button->view());
  EXPECT_THAT(tabReports, ElementsAre(Activated()));
  EXPECT_THAT(muteReports, IsEmpty());
  EXPECT_THAT(pointerReports, ElementsAre(Activated()));
}

TEST_F(BasicControlsTest, ButtonPlacesItsIconBesideOrAboveTheText) {
  const auto add = [this](const Style& style) -> CButton& {
    auto& button = Add<CButton>(page(), kBodyText | Size(200, 40) | IconSize(24) | Icon(art::kFanStopped) | style);
    Show(button, u"Fans");
    return button;
  };
  const CButton& left = add(IconAt(IconPlacement::kLeft) | FitToText);
  EXPECT_TRUE(Shows(left.icon(), art::kFanStopped));
  EXPECT_EQ(left.icon().bounds(), Rect::At(2, 8, 24, 24));
  EXPECT_EQ(left.face().x(), 29);
  EXPECT_EQ(left.view().width(), left.label().textWidth() + 24 + 9);

  EXPECT_EQ(add(IconAt(IconPlacement::kRight)).icon().x(), 200 - 24);

  const CButton& above = add(IconAt(IconPlacement::kAbove) | TextWidth(100));
  EXPECT_EQ(above.icon().bounds(), Rect::At(38, 0, 24, 24));
  EXPECT_EQ(above.view().bounds(), Rect::At(0, 0, 100, 24 + above.label().view().height()));
}

TEST_F(BasicControlsTest, SwitchAsksForTheOtherValueAndWaitsForIt) {
  auto& box = Add<CCheckBox>(page(), kSwitch | At(10, 10) | Focusable);
  auto& reports = Listen(box);
  Give(box, ValueTypeCode::kBoolean, uint64_t{0});
  Focus(box);
  mouse.Click(u"Off");
  mouse.MoveTo({500, 500});
  Press(Key::kEnter);
  EXPECT_THAT(TakeActivations(reports), ElementsAre(Activated(1)));
  EXPECT_TRUE(Shows(*box.GetInnerView(), art::kSwitchOffFocused));

  Give(box, ValueTypeCode::kBoolean, uint64_t{1});
  EXPECT_TRUE(Shows(*box.GetInnerView(), art::kSwitchOnFocused));
  mouse.Click(u"On");
  EXPECT_THAT(TakeActivations(reports), IsEmpty());
  mouse.Click(u"Off");
  EXPECT_THAT(TakeActivations(reports), ElementsAre(Activated(0)));
}

TEST_F(BasicControlsTest, FocusedSwitchUnderThePointerShowsItsHoveredImagesWhenItHasNoOthers) {
  auto& box =
      Add<CCheckBox>(page(), Size(110, 30) | Focusable | OnImage(art::kSwitchOn, {.hovered = art::kSwitchOnHovered}) |
                                 OffImage(art::kSwitchOff, {.hovered = art::kSwitchOffHovered}));
  Give(box, ValueTypeCode::kBoolean, uint64_t{1});
  Focus(box);
  EXPECT_TRUE(Shows(*box.GetInnerView(), art::kSwitchOn));
  mouse.MoveTo(box.view());
  EXPECT_TRUE(Shows(*box.GetInnerView(), art::kSwitchOnHovered));
  Give(box, ValueTypeCode::kBoolean, uint64_t{0});
  EXPECT_TRUE(Shows(*box.GetInnerView(), art::kSwitchOffHovered));
  // Without grayed images a grayed switch still shows its value.
  SetState(box, ControlState::kGrayed);
  EXPECT_TRUE(Shows(*box.GetInnerView(), art::kSwitchOff));
}

TEST_F(BasicControlsTest, SwitchTextsFollowTheStyle) {
  Add<CCheckBox>(page(), kSwitch | SwitchText(SwitchTexts::kPwmDc));
  Add<CCheckBox>(page(), kSwitch | Y(40) | SwitchText(SwitchTexts::kNone));
  auto& bare = Create<CCheckBox>(*page().GetInnerView());
  bare.view().SetPosition(0, 80);
  bare.view().SetSize(100, 24);
  Give(bare, ValueTypeCode::kBoolean, uint64_t{1});
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"PWM", u"DC", u"ON", u"OFF"));
}

TEST_F(BasicControlsTest, TextIconItemTellsRemovingFromOpening) {
  auto& item = Add<CTextIconItem>(page(), kRemovableItem | Width(300));
  auto& reports = Listen(item);
  Show(item, u"Fast Boot");
  Focus(item);
  Press(Key::kEnter, Key::kF4, Key::kDelete);
  mouse.Wheel(1);
  EXPECT_THAT(Take(reports), ElementsAre(Activated(CTextIconItem::kOpen), Activated(CTextIconItem::kRemove)));

  mouse.Click({150, 13});
  EXPECT_TRUE(Shows(item.marker(), art::kRemoveMark));
  mouse.Click({150, 13}, efi::PointerButton::kMiddle);
  mouse.Click({290, 13});
  EXPECT_TRUE(Shows(item.marker(), art::kRemoveMarkActive));
  EXPECT_THAT(Take(reports), ElementsAre(Activated(CTextIconItem::kOpen), Activated(CTextIconItem::kRemove)));

  item.SetCallback([&item](ControlEvent&) { item.view().Remove(); });
  Press(Key::kDelete);
  EXPECT_THAT(VisibleTexts(), IsEmpty());
}

TEST_F(BasicControlsTest, ImageButtonShowsItsToggleAndFocus) {
  constexpr uint16_t kOff = art::kSwitchOff, kFocus = art::kStepperButtonActive, kOn = art::kSwitchOn;
  auto& button =
      Add<CImageButton>(page(), Size(104, 24) | Focusable | Picture(kOff, {.focused = kFocus, .hovered = kOn}));
  auto& reports = Listen(button);
  EXPECT_TRUE(Shows(button.picture(), kOff));
  Focus(button);
  button.SetToggledOn(true);
  EXPECT_TRUE(Shows(button.picture(), kOn) && Shows(button.overlay(), kFocus));
  button.SetToggledOn(false);
  EXPECT_TRUE(Shows(button.picture(), kFocus) && !button.overlay().backgroundShown());

  Press(Key::kEnter);
  mouse.Click(button.view());
  SetState(button, ControlState::kGrayed);
  mouse.Click(button.view());
  EXPECT_THAT(reports, ElementsAre(Activated(), Activated()));
}

TEST_F(BasicControlsTest, ClockTurnsAtMidnightAndReportsEachClickOnce) {
  rtc.Freeze({.year = 2024, .month = 2, .day = 28, .hour = 23, .minute = 59});
  auto& clock = Add<CClock>(page(), kClock | At(10, 10));
  auto& reports = Listen(clock);
  EXPECT_THAT(VisibleTexts(), Contains(u"20130101"));
  Settle();
  EXPECT_THAT(VisibleTexts(), testing::UnorderedElementsAre(u"02/28/2024", u"Wednesday", u"23:59"));
  EXPECT_THAT(ClippedTexts(), IsEmpty());

  rtc.Freeze({.year = 2024, .month = 2, .day = 29});
  Settle(110ms);
  EXPECT_THAT(VisibleTexts(), testing::UnorderedElementsAre(u"02/29/2024", u"Thursday", u"00:00"));

  mouse.Click(u"00:00");
  mouse.Click({10 + 160, 10 + 9});
  EXPECT_THAT(reports, ElementsAre(Activated(), Activated()));
}

}  // namespace
}  // namespace zorv::test
