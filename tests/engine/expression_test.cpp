#include "engine/questions/expression.h"

#include "base/format.h"
#include "engine/questions/callbacks.h"
#include "engine/questions/conditions.h"
#include "engine/questions/questions.h"
#include "engine/questions/special_controls.h"
#include "engine/state.h"
#include "tests/support/engine_test.h"

namespace zorv::test {
namespace {

using namespace engine;

using ExpressionTest = EngineTest;
using enum ControlCondition;

ControlCondition ConditionOf(const ControlPtr& control) { return EvaluateControlCondition(*control); }

std::string Describe(const Result<ExpressionValue>& value) {
  if (!value) return "fails";
  if (value->text) return "'" + ToUtf8(*value->text) + "'";
  if (value->type == efi::IfrType::kBoolean) return value->number ? "true" : "false";
  return value->type == efi::IfrType::kOther ? "nothing" : std::to_string(static_cast<int64_t>(value->number));
}

TEST_F(ExpressionTest, Operators) {
  const std::pair<std::string, std::string> cases[] = {
      {"Wide == 1", "false"},
      {"Wide in (5, 1)", "true"},  // Only the low 16 bits count.
      {"First == Second", "false"},
      {"First == Third", "true"},
      {"question(9999)", "0"},
      {"question(1)", "65537"},  // Not the reset button's or the rule's 1.
      {"3 - 5", "-2"},
      {"3 - 5 > 0", "false"},
      {"2 <= 2 and not 2 < 2 and 1 != 2 and 3 >= 2", "true"},
      {"3 * 0x100000002", "6"},
      {"17 / 5 + 17 % 5", "5"},
      {"1 / 0x100000000", "fails"},
      {"1 % 0", "fails"},
      {"(1 << 65 | 8) & ~0 >> 1", "10"},
      {"7 if true else 9", "7"},
      {"7 if 1 else 9", "fails"},
      {"true and 1", "fails"},
      {"version", "561"},
      {"undefined", "nothing"},
      {"raw(1, 2)", "fails"},
      {"raw([0x3A])", "fails"},
      {"raw(4, [0x57], [0x3C])", "16"},
      {R"("abc" < "abd")", "true"},
      {R"("abc" == 1)", "fails"},
      {"raw([0x4E, 0x34, 0x12]) == raw([0x4E, 0x34, 0x12])", "true"},  // A missing string is itself.
      {R"(raw([0x4E, 0x34, 0x12]) == "abc")", "fails"},
      {R"(to_uint("0x1F"))", "31"},
      {R"(to_uint("31"))", "0"},
      {"to_string(200, format=2)", "'c8'"},
      {"to_string(true)", "'True'"},
      {R"(to_bool("true"))", "true"},
      {R"(to_bool("True"))", "nothing"},
      {R"(mid("Setup", 1, 3))", "'etu'"},
      {R"(mid("Setup", 9, 3))", "''"},
      {R"(find("Setup", "up", 0))", "3"},
      {R"(find("Setup", "up", 4))", "-1"},
      {R"(find("Setup", "UP", 0, format=1))", "3"},
      {R"(token("a, b, c", ", ", 1))", "'b'"},
      {R"(token("a, b, c", ", ", 3))", "''"},
      {R"(span("ab12", "09", 0, flags=0))", "2"},
      {R"(span("ab12", "az", 0, flags=1))", "2"},
      {R"(span("ab12", "09a", 0, flags=0))", "fails"},
      {R"(length(catenate(upper("ab"), lower("C"))))", "3"},
      {R"(catenate(upper("ab"), lower("C")))", "'ABc'"},
      {R"(match("S*p", "Setup"))", "true"},
      {"Doubled + 1", "131075"},
      {"Endless", "fails"},
  };
  std::string source = R"(
store Data buffer size=64
form 1 "Page"
  resetbutton "Reset" defaults=1
  rule Endless is Endless
  rule Doubled is Wide * 2
  numeric Wide "Wide" Data[0] width=4 id=1
  string First "First" Data[4] max=8
  string Second "Second" Data[20] max=8
  string Third "Third" Data[36] max=8
)";
  for (size_t i = 0; i < std::size(cases); ++i) {
    source += "  suppress if " + cases[i].first + "\n    text \"" + std::to_string(i) + "\" \"\"\n";
  }
  Open(source);
  Edit(u"Wide", 0x10001);
  ASSERT_OK(ChangeQuestionText(*Control(u"First"), u"abcdX"));
  ASSERT_OK(ChangeQuestionText(*Control(u"Second"), u"abcdY"));
  ASSERT_OK(ChangeQuestionText(*Control(u"Third"), u"abcdX"));
  for (size_t i = 0; i < std::size(cases); ++i) {
    const ControlPtr control = Control(Format(u"%d", i));
    EXPECT_EQ(Describe(EvaluateExpression(*control, control->condition)), cases[i].second) << cases[i].first;
  }
}

TEST_F(ExpressionTest, AToggleHidesGraysAndRemovesAnOptionBeforeAnySave) {
  FormDriver& driver = Open(R"(
    store Data buffer size=2
    form 1 "Page"
      checkbox Toggle "Toggle" Data[0]
      ref "On" form=2
      suppress if Toggle == 1
        text "Hidden" ""
      gray if Toggle == 1
        suppress if true
          text "Always hidden" ""
        suppress if 1 / 0 == 0
          text "Grayed" ""
      oneof "Choice" Data[1]
        option 0 "Zero"
        suppress if Toggle == 1
          option 1 "One"
        option 2 "Two"
    suppress if Toggle == 1
      form 2 "Other"
        text "On a hidden form" ""
  )");
  const auto conditions = [] {
    return std::array{ConditionOf(Control(u"Hidden")), ConditionOf(Control(u"Always hidden")),
                      ConditionOf(Control(u"Grayed")), ConditionOf(Control(u"Choice")),
                      ConditionOf(Control(u"On a hidden form"))};
  };
  const auto option = [](uint64_t value) { return testing::Field(&Option::value, value); };
  EXPECT_THAT(conditions(), ElementsAre(kNone, kSuppress, kNone, kNone, kNone));
  EXPECT_THAT(GetQuestionOptions(*Control(u"Choice")).options, ElementsAre(option(0), option(1), option(2)));

  Edit(u"Toggle", 1);
  EXPECT_THAT(conditions(), ElementsAre(kSuppress, kSuppress, kGrayOut, kNone, kSuppress));
  EXPECT_THAT(GetQuestionOptions(*Control(u"Choice")).options, ElementsAre(option(0), option(2)));
  EXPECT_THAT(driver.routed, IsEmpty());
}

TEST_F(ExpressionTest, ConditionsNestToAnyDepth) {
  std::string source = "form 1 \"Page\"\n";
  std::string indent = " ";
  for (int depth = 0; depth < 80; ++depth, indent += ' ') source += indent + "gray if false\n";
  Open(source + indent + "suppress if true\n" + indent + " text \"Deep\" \"\"\n");
  EXPECT_EQ(ConditionOf(Control(u"Deep")), kSuppress);
}

TEST_F(ExpressionTest, AnAccessClassReplacesTheConditions) {
  Open("form 1 \"Page\"\n  suppress if true\n    text \"Row\" \"\"\n");
  const ControlPtr row = Control(u"Row");
  row->access = AccessClass::kGrayedForUser;
  engine::State().accessLevel = AccessLevel::kAdministrator;
  EXPECT_EQ(ConditionOf(row), kNone);
  engine::State().accessLevel = AccessLevel::kUser;
  EXPECT_EQ(ConditionOf(row), kGrayOut);
  row->access = AccessClass::kHiddenFromUser;
  EXPECT_EQ(ConditionOf(row), kSuppress);
}

TEST_F(ExpressionTest, ACheckSeesItsOwnQuestionAsThis) {
  Open(R"(
    formset "Checked"
    store Data buffer size=20
    form 1 "Page"
      numeric "Speed" Data[0]
        inconsistent "Too fast." if this > 9
      string "Name" Data[2] max=8
        inconsistent "Too short." if length(this) < 3
  )");
  EXPECT_FALSE(RunInconsistentCheck(*Page(u"Checked")));
  ASSERT_OK(ChangeQuestionText(*Control(u"Name"), u"ab"));
  EXPECT_TRUE(RunInconsistentCheck(*Page(u"Checked")));
  Edit(u"Speed", 10);
  EXPECT_TRUE(RunInconsistentCheck(*Page(u"Checked")));
  EXPECT_THAT(boxes, ElementsAre(u"Inconsistency error: Too short.", u"Inconsistency error: Too fast."));
}

TEST_F(ExpressionTest, AFormMapQuestionReadsAndWritesThroughItsExpressions) {
  FormDriver& driver = Publish(R"(
    store Data buffer size=4
    form 1 "Page" map
      numeric "Shown" Data[0]
        read map(get(Data[1], width=1) % 4, {1: 10, 3: 30})
        write set(Data[2], this + 1, width=1)
      numeric "Source" Data[1]
      numeric "Copy" Data[2]
      numeric "Unmatched" Data[3]
        read map(7, {})
  )");
  driver.buffers[u"Data"] = {0, 7, 0, 5};
  Open();
  ConditionOf(Control(u"Shown"));
  EXPECT_EQ(Value(u"Shown"), 30);
  EXPECT_EQ(Value(u"Copy"), 31);
  ConditionOf(Control(u"Unmatched"));
  EXPECT_EQ(Value(u"Unmatched"), 0) << "a value of no type is a value all the same";
  Edit(u"Source", 2);
  ConditionOf(Control(u"Shown"));
  EXPECT_EQ(Value(u"Shown"), 3) << "the last match value, when nothing matches";
}

TEST_F(ExpressionTest, AnItemOfADynamicControlComparesWithItsIndex) {
  Open(StoreLine("Count", slot::kBootOptionCount, 2) + R"(form 1 "Page"
  numeric Count_ "Count" Count[0] width=2
  suppress if Count_ == 0xFFFF
    ref "Template"
  text "Ordinary" ""
)");
  EXPECT_FALSE(GetConditionCompareValue(*Control(u"Ordinary")));
  const std::optional<SpecialControl> special = GetConditionCompareValue(*Control(u"Template"));
  ASSERT_TRUE(special && special->isTemplate());
  EXPECT_EQ(special->record->kind, SpecialKind::kBootOption);
  EXPECT_EQ(special->variable, slot::kBootOptionCount);

  const ControlPtr item = CopyDynamicControl(*Control(u"Template"), 2);
  EXPECT_EQ(GetConditionCompareValue(*item)->value, 2);
  Edit(u"Count", 3);
  EXPECT_EQ(ConditionOf(item), kNone);
  Edit(u"Count", 2);
  EXPECT_EQ(ConditionOf(item), kSuppress);
}

}  // namespace
}  // namespace zorv::test
