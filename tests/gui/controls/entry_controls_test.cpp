/*
 * Types into edit boxes and steps date and time fields, then checks the text shown and the events
 * reported. Keys change a pending text or column first; a commit checks it, reports an activation
 * and may put up an error box, which is replaced here by a function that counts. Reports gather
 * until a test takes them, so each check covers what happened since the last one. Both fixtures
 * give the field the focus before the first key.
 */
#include "base/protocols.h"
#include "board/drivers/screen_keyboard/screen_keyboard.h"
#include "engine/state.h"
#include "gui/controls/basic/button.h"
#include "gui/controls/entry/date_field.h"
#include "gui/controls/entry/edit_box.h"
#include "gui/controls/entry/time_field.h"
#include "gui/framework/overlay/overlay.h"
#include "gui/framework/widgets/label_widget.h"
#include "tests/gui/controls/leaf_test.h"
#include "uefi/board/post_screen.h"

namespace zorv::test {
namespace {

using namespace gui;
using namespace gui::themes;

using enum ValueTypeCode;
using enum DisplayBase;

// Values travel as uint64_t, so a negative number is written as its two's complement bits:
// Bits(-1) equals UINT64_MAX.
constexpr uint64_t Bits(int64_t number) { return static_cast<uint64_t>(number); }

class EditBoxTest : public LeafTest {
 protected:
  void SetUp() override {
    LeafTest::SetUp();
    settleTime = 30ms;
    box = &Add<CEditBox>(page(), kEditBox | At(20, 20) | Focusable);
    next = &Add<CButton>(page(), kPushButton | At(20, 80));
    reports = &Listen(*box);
    postScreen.DisplayMessageBox = ShowError;
    ASSERT_OK(InstallProtocol(postScreen));
    Focus(*box);
  }

  // Like the real box, it takes the focus and gives it back.
  static Status EFIAPI ShowError(const char16_t*, const char16_t*, efi::MessageBoxType, uint8_t*) {
    ++errors;
    CView* focused = GetFocusGroup().active();
    // Losing the focus is itself a reason for an AutoCommit box to commit. Doing it in the middle
    // of an error shows that the refused text is not committed and reported a second time.
    GetFocusGroup().DropActive(*focused);
    GetFocusGroup().SetActive(focused);
    return Status::kSuccess;
  }

  efi::PostScreenProtocol postScreen{};
  CEditBox* box = nullptr;
  CButton* next = nullptr;
  std::vector<Reported>* reports = nullptr;
  // The message box is a plain function without an object, so its counter is static. It lasts from
  // one test to the next, and whoever causes errors has to set it back.
  static inline int errors = 0;
};

// Typed numbers are cut down to the grid that starts at the minimum: 100 becomes 16 + 5 * 16 = 96,
// and 5 on the grid from -10 in steps of 4 becomes 2. Characters that do not fit are dropped while
// typing, so "1Q2 89" ends as 128, three digits being the length of 240. A value out of range
// brings the old one back with one error.
TEST_F(EditBoxTest, NumbersAreTypedAndSteppedWithinTheirRange) {
  constexpr NumericRangeRecord kGrid{16, 240, 16, kUnsignedDecimal};
  // The highest multiple of 2^40 that fits is UINT64_MAX << 40. Stepping up from UINT64_MAX - 5
  // ends there instead of running over.
  constexpr NumericRangeRecord kWholeUnsigned{0, UINT64_MAX, 1ULL << 40, kUnsignedDecimal};
  // The largest unsigned number has the same bits as -1, which lies in this range. Typed as a
  // positive number it must still be refused.
  constexpr NumericRangeRecord kWholeSigned{Bits(INT64_MIN), INT64_MAX, 1};
  const struct {
    ValueTypeCode type;
    NumericRangeRecord range;
    uint64_t before;
    TextView keys;
    TextView shown;
    std::optional<uint64_t> reported;
  } cases[] = {
      {kUint8, kGrid, 32, u"100\r", u"96", 96},
      {kUint8, kGrid, 32, u"300\r", u"32", {}},
      {kUint8, kGrid, 32, u"8\r", u"32", {}},
      {kUint8, kGrid, 32, u"1Q2 89\r", u"128", 128},
      {kUint8, kGrid, 224, u"+", u"240", 240},
      {kUint8, kGrid, 240, u"+", u"240", 240},
      {kUint8, kGrid, 16, u"-", u"16", 16},
      {kUint8, {0, 255, 1, kHexadecimal}, 0, u"aGf\r", u"AF", 0xAF},
      {kInt8, {0xF6, 10, 1}, 0, u"7\r", u"7", 7},
      {kInt8, {0xF6, 10, 1}, 0, u"-", u"-1", Bits(-1)},
      {kInt8, {0x9C, 5, 1}, 0x9C, u"\r", u"-100", Bits(-100)},
      {kInt16, {Bits(-10), 10, 4}, 0, u"5\r", u"2", 2},
      {kUint64, kWholeUnsigned, UINT64_MAX - 5, u"+", u"18446742974197923840", UINT64_MAX << 40},
      {kUint64, kWholeUnsigned, 0, u"18446744073709551616\r", u"0", {}},
      {kInt64, kWholeSigned, Bits(INT64_MIN), u"-", u"-9223372036854775808", Bits(INT64_MIN)},
      {kInt64, kWholeSigned, 0, u"18446744073709551615\r", u"0", {}},
  };
  box->ApplyProperties(AutoCommit);
  for (const auto& [type, range, before, keys, shown, reported] : cases) {
    SCOPED_TRACE(ToUtf8(keys) + " giving " + ToUtf8(shown));
    Give(*box, type, before, range);
    Type(keys);
    EXPECT_EQ(FocusedText(), shown);
    EXPECT_EQ(TakeActivations(*reports), reported ? std::vector{Activated(*reported)} : std::vector<Reported>{});
    // The counter is read and cleared in one go, so the next case starts from 0.
    EXPECT_EQ(std::exchange(errors, 0), reported ? 0 : 1);
  }
}

TEST_F(EditBoxTest, LeavingCommitsOnlyWithAutoCommit) {
  Give(*box, kUint8, uint64_t{1}, NumericRangeRecord{0, 99, 1});
  // Without AutoCommit the 2 is added to the 1, and leaving keeps the text 12 without reporting an
  // activation. With AutoCommit, below, the 2 replaces the 1 and leaving reports 2.
  Press(u'2', Key::kDown);
  EXPECT_THAT(Take(*reports), ElementsAre(Reported{ControlEventCode::kEditUpdate}));
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"12"));

  box->ApplyProperties(AutoCommit);
  box->SetValueData(uint64_t{1});
  Press(Key::kUp, u'2', Key::kDown, Key::kUp, u'3');
  mouse.Click(next->view());
  EXPECT_THAT(TakeActivations(*reports), ElementsAre(Activated(2), Activated(3)));
}

TEST_F(EditBoxTest, AClickOpensTheKeyboardThatSuitsTheValueAndLeavingHidesIt) {
  using efi::OverlayInputMode;
  // The keyboard has to be started first, because the protocol located below is replaced in part
  // by the test.
  ASSERT_OK(board::StartScreenKeyboard());
  // The function put in below cannot capture anything, so it hands the mode over through a static
  // variable.
  static OverlayInputMode mode;
  LocateProtocol<efi::OverlayProtocol>()->SetInputMode = [](efi::OverlayProtocol*, OverlayInputMode wanted) EFIAPI {
    mode = wanted;
    return Status::kSuccess;
  };
  for (const DisplayBase base : {kUnsignedDecimal, kHexadecimal}) {
    Give(*box, kUint8, uint64_t{1}, NumericRangeRecord{0, 99, 1, base});
    mouse.Click(box->view());
    EXPECT_TRUE(OverlayShown());
    // Hexadecimal digits include letters, so that base needs the text keyboard.
    EXPECT_EQ(mode, base == kHexadecimal ? OverlayInputMode::kText : OverlayInputMode::kNumeric);
    Press(Key::kDown);
    EXPECT_FALSE(OverlayShown());
    EXPECT_EQ(mode, OverlayInputMode::kNone);
  }
}

TEST_F(EditBoxTest, StringsKeepToTheirLengths) {
  Give(*box, kString, Text{u"ab"}, StringRangeRecord{2, 5});
  // One character is shorter than the minimum of 2. Enter brings "ab" back without an activation
  // or an error box.
  Type(u"\b\r");
  EXPECT_EQ(FocusedText(), u"ab");
  // Without AutoCommit, plus and minus are ordinary characters. The text is full at five, so the z
  // is dropped.
  Type(u" +-z\r");
  EXPECT_THAT(TakeActivations(*reports), ElementsAre(Activated(u"ab +-")));
  EXPECT_EQ(errors, 0);

  Give(*box, kString, Text(60, u'm'), StringRangeRecord{0, 80});
  Type(u"end");
  // The text is too long for the box, which has to show its end, where typing goes on.
  EXPECT_TRUE(FocusedText().ends_with(u"mend"));
  EXPECT_THAT(ClippedTexts(), IsEmpty());
}

TEST_F(EditBoxTest, PlusAndMinusCommitAnAutoCommitStringWithTheirFlag) {
  std::vector<uint64_t> flags;
  box->ApplyProperties(AutoCommit);
  // The flag is read inside the callback, while the commit is under way. Plus gives 1 and minus 2,
  // and the 0 for Enter shows that no flag is left over.
  box->SetCallback([&](ControlEvent&) { flags.push_back(engine::State().inputModifierFlags); });
  Give(*box, kString, Text{u"Auto"}, StringRangeRecord{0, 8});
  Type(u"+-\r");
  EXPECT_THAT(flags, ElementsAre(1, 2, 0));
  EXPECT_EQ(FocusedText(), u"Auto");
}

TEST_F(EditBoxTest, PasswordsOnlyEverShowAsStars) {
  Text offered, committed;
  box->SetCallback([&](ControlEvent& event) {
    if (event.character != 0) offered += event.character;
    // The callback sees each character before the box takes it and can turn it down by overwriting
    // it.
    if (event.character == u'!') event.character = ControlEvent::kRefusedCharacter;
    if (event.text()) committed = *event.text();
  });
  Give(*box, kPassword, Text{u"pw"}, StringRangeRecord{0, 20});
  Type(u"\b\b");
  EXPECT_THAT(VisibleTexts(), IsEmpty());
  // Leaving without Enter drops the two deletions, and the old password is back as two stars.
  Press(Key::kDown, Key::kUp);
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"**"));

  // The "!" is refused, so the space and the plus make four stars. Enter moves on to the next
  // control, but the text is withheld until ReportPassword is set.
  Type(u"! +\r");
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"****"));
  EXPECT_EQ(offered, u"\b\b! +");
  EXPECT_TRUE(next->focused());
  EXPECT_THAT(committed, IsEmpty());

  box->ApplyProperties(ReportPassword);
  Press(Key::kUp, Key::kEnter);
  EXPECT_EQ(committed, u"pw +");
}

class StepperFieldTest : public LeafTest {
 protected:
  template <class Field>
  Field& AddField(ValueTypeCode type, const efi::Time& value) {
    settleTime = 30ms;
    auto& field = Add<Field>(page(), kStepperField | At(20, 20) | Focusable);
    reports = &Listen(field);
    Give(field, type, value);
    Focus(field);
    return field;
  }

  // Arrow keys, written as ^ v < >.
  void PressArrows(std::string_view arrows) {
    // Any character other than ^, v and < counts as Right.
    for (const char c : arrows)
      Press(c == '^' ? Key::kUp : c == 'v' ? Key::kDown : c == '<' ? Key::kLeft : Key::kRight);
  }

  // The time of day is filled in so that a date field that lost it while stepping would be
  // noticed.
  static efi::Time At0830(uint16_t year, uint8_t month, uint8_t day) { return {year, month, day, 8, 30}; }

  const Reported opened{ControlEventCode::kRefreshTick, kPauseRefresh};
  const Reported closed{ControlEventCode::kRefreshTick, kResumeRefresh};
  std::vector<Reported>* reports = nullptr;
};

// The field opens on the day; > leads to the month and < wraps round to the year. A day too long
// for the new month is shortened, yet the chosen one is remembered: from January 31, one month up
// gives February 28 and two give March 31. Stepping the day itself starts from the shortened one,
// so April 30 goes to 1.
TEST_F(StepperFieldTest, DatesStepByTheCalendar) {
  const struct {
    efi::Time before;
    std::string_view arrows;
    efi::Time after;
  } cases[] = {
      {At0830(2000, 2, 28), "^", At0830(2000, 2, 29)},   {At0830(2100, 2, 28), "^", At0830(2100, 2, 1)},
      {At0830(2023, 2, 1), "v", At0830(2023, 2, 28)},    {At0830(2023, 12, 5), ">^", At0830(2023, 1, 5)},
      {At0830(2100, 6, 5), "<^", At0830(1990, 6, 5)},    {At0830(2023, 1, 31), ">^", At0830(2023, 2, 28)},
      {At0830(2023, 1, 31), ">^^", At0830(2023, 3, 31)}, {At0830(2023, 3, 31), ">^<^", At0830(2023, 4, 1)},
  };
  auto& field = AddField<CDateField>(kDate, {});
  for (const auto& [before, arrows, after] : cases) {
    field.SetValueData(before);
    Press(Key::kEnter);
    PressArrows(arrows);
    Press(Key::kEnter);
    EXPECT_THAT(Take(*reports), ElementsAre(opened, Reported{ControlEventCode::kActivated, after}, closed)) << arrows;
  }
  EXPECT_EQ(FocusedText(), u"04/01/2023");
}

TEST_F(StepperFieldTest, TimeColumnsWrapWithoutCarrying) {
  AddField<CTimeField>(kTime, {.hour = 0, .minute = 59, .second = 59});
  Press(Key::kEnter);
  // The hour goes from 00 to 23, < wraps from the hour to the seconds, and those go from 59 to 00
  // while the minute stays at 59.
  PressArrows("v<^");
  EXPECT_THAT(VisibleTexts(), ElementsAre(u" 23 ", u" 59 ", u"00", u"Set", u"Cancel"));
  mouse.Click(u"Set");
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"23:59:00"));
}

TEST_F(StepperFieldTest, EveryOtherWayOutKeepsTheValue) {
  auto& field = AddField<CDateField>(kDate, At0830(2024, 5, 9));
  const Rect place = field.view().bounds();
  Press(Key::kEnter, Key::kUp, Key::kEscape, Key::kEnter);
  mouse.Click(field.column(2).down->view());
  // The day is 09 again, so the step made before Escape is gone. Column 2 is the year.
  EXPECT_THAT(VisibleTexts(), ElementsAre(u" 09 ", u" 05 ", u"2023", u"Set", u"Cancel"));
  EXPECT_FALSE(LiveRefreshEnabled());
  mouse.Click({600, 600});
  Press(Key::kEnter);
  mouse.Click(u"Cancel");
  // Escape and a click outside just close the field. Cancel also reports an activation, which
  // carries no value.
  EXPECT_THAT(Take(*reports), ElementsAre(opened, closed, opened, closed, opened, Activated(), closed));
  EXPECT_EQ(FocusedText(), u"05/09/2024");
  EXPECT_EQ(field.view().bounds(), place);

  // An empty date cannot be stepped, so Enter neither opens the field nor pauses the refresh.
  field.SetValueData({});
  Press(Key::kEnter);
  EXPECT_THAT(*reports, IsEmpty());
}

}  // namespace
}  // namespace zorv::test
