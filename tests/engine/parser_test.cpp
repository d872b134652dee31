/*
 * Checks how form sets in a small text notation, once compiled and published, are parsed into
 * pages, controls and variables. Open publishes a source and starts the engine, and the tests then
 * look pages and controls up by their titles and prompts. Several go on to edit and save, to prove
 * that a question reaches the right storage. The last test skips the engine and gives hand-altered
 * packages straight to ParseFormSet.
 */
#include "engine/parser/parser.h"

#include "base/format.h"
#include "base/protocols.h"
#include "engine/forms/form_sets.h"
#include "engine/questions/callbacks.h"
#include "engine/questions/conditions.h"
#include "engine/questions/questions.h"
#include "engine/variables/save.h"
#include "tests/support/engine_test.h"
#include "uefi/board/post_screen.h"
#include "uefi/hii_database.h"

namespace zorv::test {
namespace {

using namespace engine;

using ParserTest = EngineTest;

std::vector<ControlType> TypesOn(const PageRecord& page) {
  std::vector<ControlType> types;
  for (const ControlPtr& control : page.controls) types.push_back(control->type);
  return types;
}

TEST_F(ParserTest, EveryStatementBecomesAControlWithItsFields) {
  Open(R"(
    formset "All"
    store Data buffer size=64
    form 1 "First"
      subtitle "Heading"
      text "Name" "Value"
      oneof "Mode" Data[0] width=2 reset
        option 1 "One" manufacturing
        option 0x300 "Many" default
        inconsistent "No" if this == 1
      checkbox "Plain" Data[2] readonly
      numeric "Level" Data[4] width=4 min=3 max=70000 step=5 hex
        default 9 id=1
        refresh 60
      string "Label" Data[8] min=1 max=20
      ordered "Order" Data[48] count=3 width=2
        option 1 "A"
        option 2 "B"
        default 2 1 0
      time "Clock" clock
      locked
      action "Late"
  )");
  using enum ControlType;
  const PagePtr page = Page(u"All");
  // Options, defaults and the refresh line give no entry of their own, while the inconsistency
  // check stands behind its question and `locked` shows up as kNone.
  EXPECT_THAT(TypesOn(*page), ElementsAre(kSubtitle, kText, kOneOf, kInconsistent, kCheckbox, kNumeric, kString,
                                          kOrderedList, kTime, kNone, kAction));
  EXPECT_TRUE(page->root && page->dynamic);

  const ControlPtr mode = Control(u"Mode");
  EXPECT_TRUE(mode->resetRequired);
  // Defaults are kept as bytes, low byte first and as wide as the question, so 0x300 becomes 0, 3.
  EXPECT_THAT(mode->standardDefault, ElementsAre(0, 3));
  EXPECT_THAT(mode->manufacturingDefault, ElementsAre(1, 0));
  EXPECT_TRUE(Control(u"Plain")->readOnly);
  EXPECT_THAT(Control(u"Plain")->standardDefault, IsEmpty());

  const ControlPtr level = Control(u"Level");
  EXPECT_THAT((std::array{GetQuestionMinimum(*level), GetQuestionMaximum(*level), GetQuestionStep(*level)}),
              ElementsAre(3, 70000, 5));
  EXPECT_EQ(GetNumberDisplay(*level), NumberDisplay::kHexadecimal);
  // The only default of "Level" has id 1, so it does not become the standard default, which stays
  // at four zero bytes.
  EXPECT_THAT(level->standardDefault, ElementsAre(0, 0, 0, 0));
  EXPECT_THAT(level->defaults, SizeIs(1));
  // A refresh of 60 ends at 255, the largest number that fits a byte.
  EXPECT_EQ(level->refreshCode, 255);
  // `locked` acts from its place on: "Level" stands before it and stays editable, "Late" stands
  // behind it and becomes read-only.
  EXPECT_FALSE(level->readOnly);

  // The longest text has 20 characters of 2 bytes each.
  EXPECT_EQ(GetQuestionStorageWidth(*Control(u"Label")), 40);
  // The three entries 2, 1, 0 take two bytes each.
  EXPECT_THAT(Control(u"Order")->standardDefault, ElementsAre(2, 0, 1, 0, 0, 0));
  EXPECT_EQ(Control(u"Clock")->refreshCode, 5);
  EXPECT_TRUE(Control(u"Late")->readOnly);
}

// Booting to setup looks for its page by class and subclass.
TEST_F(ParserTest, OnlyTheClassExtensionGivesAFormSetItsClass) {
  // The two guid lines carry other numbers under an unrelated GUID, and a parser that ignored the
  // GUID would take 3 and 7 or 4 and 9 for the class.
  Open(R"(
    formset "Classed" class=1 subclass=0
    guid 7E57F0A5-0000-4000-8000-0000000000C1 3 7 0
    guid 7E57F0A5-0000-4000-8000-0000000000C1 4 9 0
    form 1 "Page"
  )");
  EXPECT_EQ(Database().FormSetOf(*Page(u"Classed")), (GuidRecord{kTestFormSetGuid, 1, 0}));
}

TEST_F(ParserTest, TheLastReferenceIsTheParentAndCirclesAreBroken) {
  Open(R"(
    formset "Top"
    form 1 "First"
      ref "To shared" form=3
      ref "To middle" form=2
    form 2 "Middle"
      ref "Again" form=3
      ref "Home" form=1
    form 3 "Shared"
    form 4 "Hen"
      ref "To egg" form=5
    form 5 "Egg"
      ref "To hen" form=4
  )");
  EXPECT_EQ(Control(u"To shared")->destination, Page(u"Shared")->number);
  // "First" refers to the page before "Middle" does, and the later reference wins.
  EXPECT_EQ(Page(u"Shared")->parent, Page(u"Middle")->number);
  // "Home" would put the top page below its own child. The root keeps parent 0, so a walk up the
  // parents comes to an end.
  EXPECT_EQ(Page(u"Top")->parent, 0);
  // The two pages refer only to each other. One link is cut and "Hen" hangs below the top page,
  // with "Egg" below it.
  EXPECT_EQ(Page(u"Hen")->parent, Page(u"Top")->number);
  EXPECT_EQ(Page(u"Egg")->parent, Page(u"Hen")->number);
}

TEST_F(ParserTest, AReferenceReachesIntoAnotherFormSet) {
  Publish(R"(
    formset "Here"
    form 1 "First"
      ref "Away" form=2 formset=7E57F0A5-0000-4000-8000-000000000002
      ref "Nowhere" form=1 formset=7E57F0A5-0000-4000-8000-000000000003
  )");
  // The target arrives after the form set that refers to it, so the reference can only be resolved
  // once both are parsed.
  Open(R"(
    formset "There" guid=7E57F0A5-0000-4000-8000-000000000002
    form 1 "First"
      ref "Down" form=2
    form 2 "Target"
  )");
  EXPECT_EQ(Control(u"Away")->destination, Page(u"Target")->number);
  EXPECT_EQ(Page(u"Target")->parent, Page(u"Here")->number);
  // No form set has this GUID, and the reference leads back to the page it stands on.
  EXPECT_EQ(Control(u"Nowhere")->destination, Page(u"Here")->number);
}

TEST_F(ParserTest, ANameValueStoreLeavesAnotherStoreOfItsGuidAlone) {
  FormDriver& driver = Open(R"(
    store Data buffer size=1
    store Pairs namevalue
    form 1 "Page"
      numeric "In buffer" Data[0]
      numeric "First" Pairs["A"]
      numeric "Second" Pairs["B"] width=2
  )");
  Edit(u"In buffer", 1);
  Edit(u"First", 2);
  Edit(u"Second", 0x304);
  ASSERT_TRUE(SaveChanges());
  EXPECT_THAT(driver.buffers[u"Data"], ElementsAre(1));
  // Values are written as hexadecimal digits, two for each byte and the highest first, so 0x304 of
  // width 2 becomes "0304".
  EXPECT_EQ(driver.nameValues, (std::map<Text, Text>{{u"A", u"02"}, {u"B", u"0304"}}));
}

// A save writes every variable, so a second record of one name would write its stale value over the edit.
TEST_F(ParserTest, QuestionsOfOneNameShareItsValue) {
  FormDriver& driver = Open(R"(
    store Pairs namevalue
    form 1 "Page"
      numeric "First" Pairs["A"]
      numeric "Other" Pairs["B"]
      numeric "Again" Pairs["A"]
  )");
  Edit(u"First", 7);
  EXPECT_EQ(Value(u"Again"), 7);
  ASSERT_TRUE(SaveChanges());
  EXPECT_EQ(driver.nameValues[u"A"], u"07");
}

// Longer than the 40 characters that the setup data keeps of a name.
TEST_F(ParserTest, AStoreOfALongNameIsReadAndWrittenUnderItsWholeName) {
  const std::string bufferName(41, 'B');
  // The first 40 characters are capitals and the rest are not, so a name cut at 40 would be a
  // different, valid name. The last check of the test proves that nothing was written there.
  const std::string variableName = std::string(40, 'E') + std::string(30, 'e');
  const Text wideName = Widen(variableName);
  variables.Put({wideName.c_str(), kTestFormSetGuid}, Bytes{7});
  FormDriver& driver = Open(R"(
    formset "Long names"
    store Buffer buffer size=1 name=")" +
                            bufferName + R"("
    store Variable efi size=1 name=")" +
                            variableName + R"("
    form 1 "Long names"
      numeric "In buffer" Buffer[0]
      numeric "In variable" Variable[0]
  )");
  ASSERT_NE(Page(u"Long names"), nullptr);
  EXPECT_TRUE(Page(u"Long names")->root);
  EXPECT_EQ(Value(u"In variable"), 7);
  Edit(u"In buffer", 3);
  Edit(u"In variable", 4);
  ASSERT_TRUE(SaveChanges());
  EXPECT_THAT(driver.buffers[Widen(bufferName)], ElementsAre(3));
  EXPECT_THAT(variables.ValueOf(wideName), ElementsAre(4));
  EXPECT_THAT(variables.ValueOf(Widen(variableName.substr(0, 40))), IsEmpty());
}

TEST_F(ParserTest, AQuestionWithoutStorageKeepsItsValueToItself) {
  Open(R"(
    form 1 "Page"
      numeric Loose "Loose" default=4
      suppress if Loose == 7
        text "Dependent" ""
  )");
  // The copy proves that the edit below does not spill into the "Setup" variable.
  const Bytes setup = ToBytes(EditCache()[slot::kSetup]);
  EXPECT_EQ(Value(u"Loose"), 4);
  Edit(u"Loose", 7);
  // The value has no storage, yet conditions see it, and discarding brings the default back.
  EXPECT_EQ(EvaluateControlCondition(*Control(u"Dependent")), ControlCondition::kSuppress);
  EXPECT_EQ(ToBytes(EditCache()[slot::kSetup]), setup);
  ASSERT_OK(DiscardChanges());
  EXPECT_EQ(Value(u"Loose"), 4);
}

// LoadDriver comes first because the number of variables already present decides how many stores
// to add. With 20 present, `room` is 278, S0 to S278 are 279 stores, and with "Setup" that makes
// 300. The last one has index 299.
TEST_F(ParserTest, TheThreeHundredthVariableIsReportedAndKept) {
  LoadDriver();
  const size_t room = 299 - Database().variables.size() - 1;  // One is the form set's "Setup".
  Open(Narrow(
      Format(u"for n in 0..%d\n  store S{n} buffer size=1\nform 1 \"Page\"\n  numeric \"Last\" S%d[0]\n", room, room)));
  EXPECT_THAT(boxes, ElementsAre(u" Unrecoverable Error: Reached VSK Maximum supported variables (20 s)"));
  EXPECT_EQ(Control(u"Last")->variable, 299);
}

// A form set whose one form holds `count` texts: the compiler writes one, and the others are copies of it.
Bytes FormOfTexts(std::string_view title, size_t count) {
  Bytes list = CompileForms(Narrow(Format(u"formset \"%a\"\nform 1 \"%a\"\n  text \"T\" \"\"\n", title, title)));
  const size_t forms = sizeof(efi::HiiPackageListHeader);
  // The opcodes start behind the list header and the header of the forms package.
  size_t at = forms + sizeof(efi::HiiPackageHeader);
  while (list.at(at) != ToUnderlying(efi::IfrOp::kText)) at += list.at(at + 1) & efi::kIfrLengthMask;
  const ByteSpan text = ByteSpan{list}.subspan(at, list[at + 1] & efi::kIfrLengthMask);
  // `text` points into `list`, and inserting into `list` can move its memory. The copies are
  // therefore gathered in a buffer of their own first.
  Bytes copies;
  for (size_t n = 1; n < count; ++n) copies.insert(copies.end(), text.begin(), text.end());
  list.insert(list.begin() + static_cast<ptrdiff_t>(at), copies.begin(), copies.end());
  const MutableByteSpan lengths{list};
  // Both lengths have to grow with the copies: the 3-byte one of the package and the 4-byte one of
  // the list, which follows its GUID.
  StoreNumber(lengths.subspan(forms, 3), LoadNumber(lengths.subspan(forms, 3)) + copies.size());
  StoreNumber(lengths.subspan(sizeof(Guid), 4), list.size());
  return list;
}

TEST_F(ParserTest, WithoutABoxAPageOverTheControlLimitIsReportedOnTheConsole) {
  console.Connect();
  LoadDriver();
  // The message box now reports that it is not ready, which leaves the console as the place for
  // the report.
  LocateProtocol<efi::PostScreenProtocol>()->DisplayTimedMessageBox =
      [](const char16_t*, const char16_t*, uint64_t, efi::EventHandle*) EFIAPI { return Status::kNotReady; };
  // 0xFFFD texts are the most that pass without a report, and one more triggers it. The console
  // shows the message once, so this form set caused none.
  const FormDriver largest{FormOfTexts("Largest", 0xFFFD)};
  const FormDriver tooLarge{FormOfTexts("Too large", 0xFFFE)};
  Open();
  EXPECT_EQ(console.written(), u"Reached VSK Maximum supported Controls");
  // The report does not cut the page: its controls are all kept.
  EXPECT_THAT(Page(u"Too large")->controls, SizeIs(0xFFFE));
}

TEST_F(ParserTest, MalformedAndForeignFormSetsAreRefused) {
  const auto parse = [](const Bytes& package) {
    // The database starts with one page, so a refused form set must leave it at one, without a
    // half-parsed page behind.
    SetupDatabase database{.pages = {std::make_shared<PageRecord>()}};
    const Status status = ParseFormSet(database, {.bytes = package});
    EXPECT_THAT(database.pages, SizeIs(IsError(status) ? 1 : 2));
    return status;
  };
  const Bytes sound = FormsPackageOf(CompileForms("form 1 \"Page\"\n  numeric \"N\"\n"));
  // Byte 4 is the form set's opcode and byte 5 its length, with a flag in the top bit that the
  // mask removes.
  const size_t formSetLength = sound[5] & efi::kIfrLengthMask;
  const auto withInserted = [&](Bytes opcodes) {
    Bytes package = sound;
    package.insert(package.begin() + 4 + formSetLength, opcodes.begin(), opcodes.end());
    // The package length is corrected, so that a refusal is due to the inserted opcodes and not to
    // a wrong total.
    StoreNumber(MutableByteSpan{package}.first(3), package.size());
    return package;
  };
  // The same insertion with a well-formed opcode passes, which shows that inserting alone does no
  // harm.
  EXPECT_OK(parse(withInserted({0x7E, 2})));
  // The first case has length 0, with which a walk over the opcodes would never move on; the third
  // claims 127 bytes.
  for (const Bytes& opcodes :
       {Bytes{0x03, 0}, {0x07, 4, 0, 0}, {0x7E, 0x7F}, {0x0A, 0x82}, {0x5D, 0x84, 9, 0, 0x29, 2}}) {
    EXPECT_EQ(parse(withInserted(opcodes)), Status::kInvalidParameter) << testing::PrintToString(opcodes);
  }
  // A form set of another class GUID is well formed but not meant for setup, so it gets a status
  // of its own.
  EXPECT_EQ(parse(FormsPackageOf(
                CompileForms("formset \"X\" classguid=9E0C30BC-3F06-4BA6-8288-09179B855DBE\nform 1 \"Page\"\n"))),
            Status::kAborted);
}

}  // namespace
}  // namespace zorv::test
