// The text-mode setup's controls, edited with keys.
#include "engine/hooks.h"
#include "engine/questions/questions.h"
#include "engine/state.h"
#include "post/boot/boot_options.h"
#include "tests/textui/setup/text_setup_test.h"

namespace zorv::test {
namespace {

class TextControlsTest : public TextSetupTest {
 protected:
  void PublishControl(const std::string& control) { Publish("form 1 \"Main\"\n  " + control + "\n"); }
  void OpenControl(const std::string& control) {
    PublishControl(control);
    StartSetup();
  }
  void Enter(TextView text) {
    Type(text);
    Press(Key::kEnter);
  }
  void DismissError(TextView message) {
    EXPECT_THAT(console.Contents(), AllOf(HasText(u" ERROR "), HasText(message)));
    Press(Key::kEnter);
    EXPECT_THAT(console.Contents(), Not(HasText(u"ERROR")));
  }
};

const std::string kThreeOptions = R"(
    option 5 "Slow"
    option 3 "Normal"
    option 9 "Fast")";

TEST_F(TextControlsTest, OneOfStepsAndOpensItsList) {
  OpenControl(R"(oneof "Speed" Data[0] id=1 reset)" + kThreeOptions);
  EXPECT_EQ(ValueAt(0), u"[Normal]");
  Press(u'-', u'-');
  EXPECT_EQ(ValueOf(1), 9);
  EXPECT_TRUE(engine::State().resetNeeded);

  Press(Key::kEnter, Key::kUp, Key::kEscape);
  EXPECT_EQ(ValueOf(1), 9);
  Press(Key::kEnter);
  EXPECT_THAT(console.Contents(), AllOf(HasText(u"─ Speed ─"), HasText(u"│ Slow")));
  Press(Key::kDown, Key::kEnter);
  EXPECT_EQ(ValueAt(0), u"[Slow]");
  EXPECT_THAT(console.Contents(), Not(HasText(u"│")));
}

TEST_F(TextControlsTest, OneOfRepairsTheWholeWidthOfAStrayValue) {
  PublishControl(R"(oneof "Speed" Data[0] id=1 width=8 default=9)" + kThreeOptions);
  ASSERT_OK(engine::WriteQuestionNumber(Question(1), 0x1234'0000'0000'0005));
  StartSetup();
  EXPECT_EQ(ValueOf(1), 9);
}

TEST_F(TextControlsTest, PlusAndMinusMoveAnEntryOfTheBootOrder) {
  PublishControl(R"(oneof "Second" Data[2] id=1 width=2)" + kThreeOptions);
  Question(1).variable = engine::slot::kBootOrder;
  for (const uint16_t number : {5, 3, 9}) post::BootOptions().options.emplace_back().number = number;
  ASSERT_OK(engine::EditCache().Assign(engine::slot::kBootOrder, Bytes{5, 0, 3, 0, 0xFF, 0xFF}));
  StartSetup();
  Press(u'-');
  EXPECT_EQ(ValueAt(0), u"[Normal]");
  Press(u'+');
  EXPECT_THAT(post::BootOptions().EditedOrder(), ElementsAre(3, 5, 0xFFFF));
}

TEST_F(TextControlsTest, RefusedAndReadOnlyQuestionsKeepTheirValues) {
  OpenControl(R"(checkbox "Asks" Data[0] id=1 interactive
  checkbox "Fixed" Data[1] id=2 readonly)");
  driver->onCallback = [](auto&&...) { return Status::kAccessDenied; };
  Press(u'+', Key::kDown, u'+');
  EXPECT_EQ(ValueOf(1), 0);
  EXPECT_EQ(ValueOf(2), 0);
}

TEST_F(TextControlsTest, OrderedListMovesItsEntries) {
  PublishControl(R"(ordered "Order" Data[0] id=1 count=3)" + kThreeOptions);
  ASSERT_OK(engine::WriteQuestionValue(Question(1), Bytes{9, 5, 3}));
  StartSetup();
  EXPECT_THAT((std::array{ValueAt(0), ValueAt(1), ValueAt(2)}), ElementsAre(u"[Fast]", u"[Slow]", u"[Normal]"));
  Press(Key::kEnter, u'+', u'-', u'-', u'-', Key::kEnter);
  EXPECT_EQ(ValueOf(1), 0x09'03'05);
}

TEST_F(TextControlsTest, AnOrderedListsPopupIsOneColumnWiderThanAOneOfs) {
  const std::string options = "\n    option 1 \"" + std::string(20, 'a') + "\"\n    option 2 \"b\"";
  OpenControl("oneof \"O\" Data[0] id=1" + options + "\n  ordered \"O\" Data[1] id=2 count=2" + options);
  Press(Key::kEnter);
  EXPECT_EQ(FindBox().width, 24);
  Press(Key::kEscape, Key::kDown, Key::kEnter);
  EXPECT_EQ(FindBox().width, 25);
  Press(u'-');
  EXPECT_EQ(FindBox().width, 25);
}

TEST_F(TextControlsTest, AnOrderedBootOrderStoresItsEntriesAndLeavesTheRest) {
  PublishControl(R"(ordered "Order" Data[0] id=1 count=4 width=2)" + kThreeOptions);
  Question(1).variable = engine::slot::kBootOrder;
  ASSERT_OK(engine::EditCache().Assign(engine::slot::kBootOrder, Bytes{9, 0, 5, 0, 3, 0, 7, 0}));
  StartSetup();
  Press(Key::kEnter, Key::kDown, u'+', Key::kEnter);
  EXPECT_THAT(engine::EditCache()[engine::slot::kBootOrder], ElementsAre(5, 0, 9, 0, 3, 0, 7, 0));
}

TEST_F(TextControlsTest, NumericKeepsToItsRange) {
  OpenControl(R"(numeric "Level" Data[0] id=1 min=10 max=50 step=15)");
  EXPECT_EQ(ValueAt(0), u"10");
  Type(u"+++");
  EXPECT_EQ(ValueOf(1), 40);

  Enter(u"51");
  DismissError(u"Invalid Input Range");
  EXPECT_EQ(ValueAt(0), u"40");
  Press(u'2', Key::kEscape);
  EXPECT_EQ(ValueAt(0), u"40");
  Press(Key::kBackspace, u'7', Key::kDown);
  EXPECT_EQ(ValueOf(1), 47);
}

TEST_F(TextControlsTest, NumericShowsAndCommitsAllItsBits) {
  const struct {
    uint64_t value;
    Text shown;
  } cases[] = {{0xFF, u"-1"}, {0x1'8000'0000, u"6442450944"}, {UINT64_MAX, u"18446744073709551615"}, {0xBEEF, u"beef"}};
  PublishControl(R"(numeric "A" Data[0] id=1 signed min=-5 max=5
  numeric "B" Data[8] id=2 width=8 signed min=-1 max=0x7FFFFFFFFFFFFFFF
  numeric "C" Data[16] id=3 width=8
  numeric "D" Data[24] id=4 width=2 hex)");
  for (int i = 0; i < 4; ++i) ASSERT_OK(engine::WriteQuestionNumber(Question(i + 1), cases[i].value));
  StartSetup();
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(ValueAt(i), cases[i].shown);
    Press(Key::kEnter, Key::kDown);
    EXPECT_EQ(ValueOf(i + 1), cases[i].value);
  }

  Press(Key::kUp, Key::kUp);
  Enter(u"18446744073709551617");
  DismissError(u"Invalid Input Range");
}

TEST_F(TextControlsTest, StringKeepsToItsLength) {
  OpenControl(R"(string "Name" Data[0] id=1 min=3 max=5)");
  Press(Key::kEnter);
  Enter(u"ab");
  DismissError(u"Invalid Input Range");
  Press(Key::kEnter);
  Enter(u"k-m 1234");
  EXPECT_EQ(ValueAt(0), u"k-m 1");
  Press(Key::kEnter, Key::kBackspace, Key::kEscape);
  EXPECT_EQ(engine::ReadQuestionText(Question(1)), u"k-m 1");
}

// Escape is no entry: the text too short for the question stays without a complaint, and the driver hears of nothing.
TEST_F(TextControlsTest, AStringEntryLeftWithEscapeIsNoChange) {
  OpenControl(R"(string "Name" Data[0] id=1 min=3 max=5 interactive)");
  Press(Key::kEnter);
  Type(u"abcd");
  Press(Key::kEscape);
  EXPECT_THAT(console.Contents(), Not(HasText(u"ERROR")));
  EXPECT_EQ(engine::ReadQuestionText(Question(1)), u"");
  EXPECT_THAT(driver->ActionsOn(1), Not(Contains(efi::BrowserAction::kChanging)));

  driver->onCallback = [](auto&&...) { return Status::kAccessDenied; };
  Press(Key::kEnter);
  Enter(u"abcd");
  EXPECT_EQ(engine::ReadQuestionText(Question(1)), u"");
}

TEST_F(TextControlsTest, ButtonsReachTheDriverAndTheDefaults) {
  OpenControl(R"(numeric "Level" Data[0] id=1 default=7
  action "Go" id=2 interactive
  resetbutton "Reset")");
  Enter(u"9");
  Press(Key::kDown, Key::kEnter, Key::kDown, Key::kEnter);
  EXPECT_THAT(driver->ActionsOn(2), Contains(efi::BrowserAction::kChanging));
  EXPECT_EQ(ValueAt(0), u"7");
}

TEST_F(TextControlsTest, ARefreshingQuestionFollowsItsStore) {
  OpenControl("numeric \"Fan\" Data[0] id=1\n    refresh 1");
  driver->buffers[u"Data"][0] = 42;
  processor.RunFor(3s);
  EXPECT_EQ(ValueAt(0), u"42");
}

TEST_F(TextControlsTest, APromptThatNeedsTwoRowsGetsThem) {
  // One cell wider than the control, though narrower than its frame.
  const std::string prompt = std::string(40, 'p') + " the end";
  OpenControl("password \"" + prompt + "\" Data[0] id=1 max=8\n  checkbox \"Next\" Data[9] id=2");
  EXPECT_EQ(PromptAt(1), u"end");
  EXPECT_EQ(PromptAt(2), u"Next");
}

class TextPasswordTest : public TextControlsTest {
 protected:
  void OpenPassword(engine::VariableIndex variable, bool interactive = false) {
    PublishControl(R"(password "Password" Data[0] id=1 min=3 max=20)");
    Question(1).variable = variable;
    Question(1).interactive = interactive;
    StartSetup();
  }
  Bytes Stored() {
    Bytes field(40);
    EXPECT_OK(engine::ReadQuestionValue(Question(1), field));
    return field;
  }
  // The stored form has a new salt each time.
  bool StoredIs(TextView password) { return engine::Hooks().matchPassword(password, Stored()); }
  void Answer(std::initializer_list<TextView> entries) {
    Press(Key::kEnter);
    for (const TextView entry : entries) Enter(entry);
  }
};

TEST_F(TextPasswordTest, ChangesOnlyWithTheCurrentOneAndAConfirmation) {
  host.drivePassword = u"DRIVE";
  OpenPassword(engine::slot::kPasswords);
  Answer({u"ab"});
  DismissError(u"Invalid Input Range");
  Answer({u"old", u"OLD"});
  EXPECT_TRUE(StoredIs(u"OLD"));

  Answer({u"drive"});
  DismissError(u"Invalid Password");
  Answer({u"old", u"new", u"now"});
  DismissError(u"Invalid Password");
  EXPECT_TRUE(StoredIs(u"OLD"));
  Answer({u"old", u"new", u"new"});
  EXPECT_TRUE(StoredIs(u"NEW"));
  EXPECT_THAT(console.written(), AllOf(HasText(u"***"), Not(HasText(u"new"))));

  Answer({u"new", u""});
  EXPECT_THAT(console.Contents(), HasText(u"Clear Old Password. Continue?"));
  Press(Key::kEscape, Key::kEnter, Key::kEnter);
  EXPECT_EQ(Stored(), Bytes(40));
}

TEST_F(TextPasswordTest, ADriveVerifiesItsOwnAndMayRefuse) {
  host.drivePassword = u"OLD";
  OpenPassword(engine::slot::kHddSecurity, true);
  Answer({u"bad"});
  DismissError(u"Invalid Password");
  Answer({u"old", u"new", u"new"});
  EXPECT_EQ(host.drivePassword, u"NEW");
  EXPECT_THAT(driver->ActionsOn(1), Contains(efi::BrowserAction::kChanged));
  EXPECT_EQ(Stored(), Bytes(40)) << "the form's driver hears of it, but the edit cache holds no form of it";

  host.driveFrozen = true;
  Answer({u"new", u"", u""});
  DismissError(u"not changed");
}

class TextClockTest : public TextControlsTest {
 protected:
  void OpenClock(efi::Time now) {
    ASSERT_OK(Runtime().SetTime(&now));
    OpenControl("date \"Date\" id=1 clock\n  time \"Time\" id=2 clock\n  numeric \"Level\" Data[0] id=3");
  }
  static std::array<int, 3> Today() {
    efi::Time now{};
    EXPECT_OK(Runtime().GetTime(&now, nullptr));
    return {now.year, now.month, now.day};
  }
};

TEST_F(TextClockTest, DigitsShiftInFromTheRight) {
  OpenClock({2026, 12, 18, 23, 59, 10});
  EXPECT_EQ(ValueAt(0), u"[Friday 12/18/2026]");
  EXPECT_EQ(ValueAt(1), u"[23:59:10]");
  Press(Key::kTab.With(efi::kLeftShift), u'2', u'0');
  EXPECT_EQ(ValueAt(0), u"[Friday 12/18/2620]");
  Enter(u"24");
  Enter(u"13");
  EXPECT_EQ(ValueAt(0), u"[Wednesday 12/18/2024]");

  Press(Key::kDown, u'+', Key::kTab, u'5', Key::kEscape);
  EXPECT_THAT(ValueAt(1), HasText(u"[00:59:"));
}

TEST_F(TextClockTest, StepsSettleOnDatesThatExist) {
  OpenClock({2026, 3, 31, 12});
  Press(u'-');
  EXPECT_THAT(Today(), ElementsAre(2026, 2, 28));
  Press(Key::kTab, u'+');
  EXPECT_THAT(Today(), ElementsAre(2026, 2, 1));
  Press(u'-', Key::kDown);
  EXPECT_THAT(Today(), ElementsAre(2026, 2, 28));
}

TEST_F(TextClockTest, AYearTheClockRefusesLeavesTheWholeDate) {
  // The clock keeps years from 1900 on; a step below them must not settle on another day of the month.
  OpenClock({1900, 1, 31, 12});
  Press(Key::kTab.With(efi::kLeftShift), u'-');
  EXPECT_THAT(Today(), ElementsAre(1900, 1, 31));
}

TEST_F(TextClockTest, TheBoardsHookTakesOverDatesAndNumbers) {
  engine::Hooks().setupInit();
  OpenClock({2026, 12, 18, 12});
  EXPECT_THAT(console.Contents(), AllOf(HasText(u"[12:00:00]"), Not(HasText(u"Date")), Not(HasText(u"Level"))));
  Press(u'0', u'5', Key::kEnter, Key::kEscape, u'+', Key::kDown);
  EXPECT_THAT(Today(), ElementsAre(2026, 12, 19));

  Press(u'-', Key::kDown, u'7', Key::kEnter);
  EXPECT_THAT(ValueAt(1), HasText(u"[11:00:"));
  EXPECT_EQ(ValueOf(3), 0);
}

}  // namespace
}  // namespace zorv::test
