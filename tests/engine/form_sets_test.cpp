/*
 * Checks what becomes of setup pages when drivers publish, update and remove form sets while setup
 * runs, and when a published form set matches or differs from the built-in setup data. Changes
 * made while the engine is open are only queued. Drain applies them and hands back the requests
 * that reached the front end, so a test has to drain before it looks at pages or counts. Tests
 * that need built-in pages call BuildIn before the engine opens.
 */
#include "engine/forms/form_sets.h"

#include "engine/lifecycle.h"
#include "engine/questions/conditions.h"
#include "engine/questions/questions.h"
#include "engine/state.h"
#include "engine/variables/save.h"
#include "sim/hii/database.h"
#include "tests/support/engine_test.h"

namespace zorv::test {
namespace {

using namespace engine;

class FormSetsTest : public EngineTest {
 protected:
  // The count lives both in the stored variable and in the edit cache. Comparing the two here
  // means that a test which reads the count also proves that they agree, without a save in
  // between.
  uint64_t DynamicPageCount() {
    const Bytes stored = variables.ValueOf(u"DynamicPageCount");
    EXPECT_THAT(stored, SizeIs(8));
    EXPECT_EQ(ReadEditNumber<uint64_t>(slot::kDynamicPageCount), LoadNumber(stored));
    return LoadNumber(stored);
  }

  void BuildIn(std::initializer_list<std::string_view> sources) {
    std::vector<Bytes> packages;
    for (const std::string_view source : sources) packages.push_back(FormsPackageOf(CompileForms(source)));
    // The spans point into bytes that `packages` owns, so `packages` has to outlive the call to
    // BuildSetupData.
    const std::vector<ByteSpan> spans{packages.begin(), packages.end()};
    ReplaceSetupData(*BuildSetupData(SetupDataInFile(), spans));
  }

  std::vector<std::string> Drain() {
    ProcessPackageNotifications();
    // The exchange empties the list, so the next Drain reports only the requests of its own round.
    return std::exchange(frontEnd.requests, {});
  }
};

// `more` lands behind the numeric, so it extends form 2 until it opens a form of its own.
std::string Card(std::string_view prompt, std::string_view more = "") {
  return R"(
formset "Card"
store Data buffer size=2
form 1 "First"
  ref "More" form=2
form 2 "Settings"
  numeric ")" +
         std::string{prompt} + "\" Data[1] default=7\n" + std::string{more};
}

std::string At(const char* request, size_t page) { return request + (" " + std::to_string(page)); }

TEST_F(FormSetsTest, AFormSetArrivesIsUpdatedAndLeavesDuringSetup) {
  Open();
  // Pages are indexed by their number, so the size before the form set arrives is the number its
  // first page will get.
  const size_t first = Database().pages.size();
  engine::State().dynamicParentPage = 3;
  EXPECT_EQ(DynamicPageCount(), 0);

  FormDriver& card = Publish(Card("Speed"));
  // Data[1] is 2 in the driver's buffer, yet the question is expected to start with its default,
  // 7.
  card.buffers[u"Data"] = {1, 2};
  EXPECT_FALSE(Page(u"Card")) << "only the main loop applies changes";
  EXPECT_THAT(Drain(), ElementsAre("rebind", At("build", first), At("build", first + 1)));
  EXPECT_EQ(Page(u"Card")->parent, 3);
  EXPECT_EQ(Value(u"Speed"), 7);
  EXPECT_EQ(DynamicPageCount(), 1);

  Edit(u"Speed", 8);
  const ControlPtr before = Control(u"Speed");
  const size_t variableCount = Database().variables.size();
  // The user stands on the second page, so its update has to end in a request to show that page
  // again.
  engine::State().currentPage = first + 1;
  card.Update(Card("Pace"));
  EXPECT_THAT(Drain(), Contains(At("show", first + 1)));
  // The update takes over the page numbers and the variables of the old version. The edited 8
  // therefore survives, although the prompt that leads to it is now "Pace".
  EXPECT_THAT(Database().pages, SizeIs(first + 2));
  EXPECT_THAT(Database().variables, SizeIs(variableCount));
  EXPECT_EQ(Control(u"More")->destination, first + 1);
  EXPECT_EQ(Value(u"Pace"), 8);
  // `before` still holds a control of the replaced version, which must stay usable for whoever
  // kept the pointer.
  EXPECT_EQ(GetQuestionStorageWidth(*before), 1);
  EXPECT_EQ(DynamicPageCount(), 1);

  card.Remove();
  EXPECT_THAT(Drain(), ElementsAre(At("hide", first), At("hide", first + 1), "show 0"));
  // A removed page keeps its slot and is only marked as not present, so the numbers of other pages
  // do not shift.
  EXPECT_FALSE(Database().pages[first]->present());
  EXPECT_EQ(DynamicPageCount(), 0);
  EXPECT_TRUE(SaveChanges());
}

TEST_F(FormSetsTest, AFormThatGrewOrIsNewIsAppended) {
  FormDriver& card = Open(Card("Speed"));
  const PageNumber first = Page(u"Card")->number;
  // "Settings" gains a control and no longer fits its old page. It moves from first + 1 to first +
  // 2, and "Extra" follows at first + 3.
  card.Update(Card("Speed", "  ref \"Further\" form=3\nform 3 \"Extra\"\n"));
  Drain();
  EXPECT_EQ(Page(u"Card")->number, first);
  EXPECT_FALSE(Database().pages[first + 1]->present());
  EXPECT_EQ(Control(u"More")->destination, first + 2);
  EXPECT_EQ(Page(u"Settings")->parent, first);
  EXPECT_EQ(Page(u"Extra")->parent, first + 2);
}

TEST_F(FormSetsTest, OnlyTheOutcomeOfQueuedChangesCounts) {
  constexpr std::string_view kForeign =
      "formset \"X\" classguid=9E0C30BC-3F06-4BA6-8288-09179B855DBE\nform 1 \"Page\"\n";
  Open();
  // The form set comes and goes before anything is drained, so the front end must not hear of it.
  Publish(Card("Fleeting")).Remove();
  EXPECT_THAT(Drain(), IsEmpty());

  // A form set that is not parsed adds nothing, and a removal takes nothing below zero.
  FormDriver& foreign = Publish(kForeign);
  Drain();
  foreign.Remove();
  Drain();
  EXPECT_EQ(DynamicPageCount(), 0);

  Publish(Card("Stale")).Update(Card("Fresh"));
  Drain();
  EXPECT_EQ(Value(u"Fresh"), 7);
  EXPECT_EQ(DynamicPageCount(), 1);

  // Removed and then, at once, new again under the same handle: one removal and one parse.
  FormDriver& card = Publish(Card("Brief"));
  Drain();
  // The simulated database is told to give out the old handle again, so that the removal and the
  // new form set share one handle.
  sim::The<sim::HiiDatabase>().nextHandle = card.handle();
  card.Remove();
  Publish(Card("Back", "  ref \"Further\" form=3\nform 3 \"Extra\"\n"));
  Drain();
  EXPECT_TRUE(Page(u"Extra"));
  // The count was 2 with "Stale" and "Brief"; the removal makes it 1 and the new form set 2.
  EXPECT_EQ(DynamicPageCount(), 2);

  // The count is one of changes: any removal takes one away.
  FormDriver& another = Publish(kForeign);
  Drain();
  another.Remove();
  Drain();
  // The foreign form set added nothing when it came, but its removal still lowers 2 to 1.
  EXPECT_EQ(DynamicPageCount(), 1);
}

constexpr std::string_view kBoardStart = R"(
formset "Board" guid=7B59104A-C00D-4158-87FF-F04D6396A915 class=1
store Data buffer size=4
form 1 "Menu"
  ref "To main" form=0x2714
form 0x2714 "Main"
  checkbox Fast "Fast" Data[1] default=1
  gray if Fast == 1
    numeric "Delay" Data[2] width=2 default=300 manufacturing=2
      nosubmit "Too long." if this > 999
  numeric "Loose"
)";

constexpr std::string_view kSecondBoardSet = R"(
formset "Second" guid=7E57F0A5-0000-4000-8000-000000000002
form 1 "Second top"
  ref "To second" form=2
form 2 "Second below"
)";

// The parameter is true when the published board form set differs from the built-in one.
class BoardFormSetTest : public FormSetsTest, public testing::WithParamInterface<bool> {};

TEST_P(BoardFormSetTest, BehavesAlikeWhetherItsPagesAreBuiltInOrStale) {
  const bool stale = GetParam();
  BuildIn({kBoardStart, kSecondBoardSet});
  // A new form in front moves every opcode, and every page behind it.
  std::string source{kBoardStart};
  if (stale) source.insert(source.find("form 0x2714"), "form 2 \"Added\"\n");
  FormDriver& board = Publish(source);
  Open(kSecondBoardSet);

  EXPECT_EQ(DynamicPageCount(), stale ? 1 : 0);
  EXPECT_EQ(Page(u"Menu")->number, 1);
  EXPECT_FALSE(Page(u"Menu")->dynamic);
  // Destinations are compared with the page's current number, because "Main" has a different
  // number in the stale case.
  EXPECT_EQ(Control(u"To main")->destination, Page(u"Main")->number);
  EXPECT_EQ(Control(u"To second")->destination, Page(u"Second below")->number);
  EXPECT_EQ(Page(u"Second below")->parent, Page(u"Second top")->number);
  EXPECT_EQ(Control(u"Delay")->page, Page(u"Main")->number);
  EXPECT_THAT(Control(u"Delay")->manufacturingDefault, ElementsAre(2, 0));
  EXPECT_EQ(Control(u"Delay")->keyB, 1);

  Edit(u"Fast", 1);
  EXPECT_EQ(EvaluateControlCondition(*Control(u"Delay")), ControlCondition::kGrayOut);
  Edit(u"Loose", 0xEE);
  // 1000 is over the limit of 999, so the save is refused; 0x302 is 770 and passes.
  Edit(u"Delay", 1000);
  EXPECT_FALSE(SaveChanges());
  Edit(u"Delay", 0x302);
  EXPECT_TRUE(SaveChanges());
  // Byte 0 is untouched, byte 1 is "Fast", and 0x302 is stored low byte first as 2, 3. The 0xEE of
  // "Loose" appears nowhere, since that question has no variable.
  EXPECT_THAT(board.buffers[u"Data"], ElementsAre(0, 1, 2, 3));
  EXPECT_EQ(Control(u"Loose")->variable, kNoVariable);
}

INSTANTIATE_TEST_SUITE_P(Stale, BoardFormSetTest, testing::Bool());

TEST_F(FormSetsTest, AQuestionForTheAdministratorLeavesItsFormSetItsClass) {
  // Without a subclass, nothing ends the search for the class before the question's own extension.
  constexpr std::string_view kNoSubclass = R"(
formset "Board" guid=7B59104A-C00D-4158-87FF-F04D6396A915 class=1
store Data buffer size=1
form 1 "Menu"
  checkbox "Overclock" Data[0] admin_hidden
)";
  const Bytes package = FormsPackageOf(CompileForms(kNoSubclass));
  const ByteSpan packages[] = {package};
  SetupData data = *BuildSetupData(SetupDataInFile(), packages);
  for (StaticControl& control : data.pages.at(1).controls) {
    if (control.questionOffset != 0) control.record.access = AccessClass::kHiddenFromUser;
  }
  ReplaceSetupData(data);
  const FormDriver& board = Publish(kNoSubclass);
  Open();

  EXPECT_EQ(GetFormSetClass(board.handle())->formSetClass, 1);
  EXPECT_EQ(DynamicPageCount(), 0) << "its built-in pages stand";
  engine::State().accessLevel = AccessLevel::kUser;
  EXPECT_EQ(EvaluateControlCondition(*Control(u"Overclock")), ControlCondition::kSuppress);
}

TEST_F(FormSetsTest, OneMoreByteMakesAFormSetStale) {
  // Both versions give the same pages and questions. Only an opcode without meaning to setup
  // differs, 2 bytes long here and 3 below, and that is enough to count as a change.
  BuildIn({std::string{kBoardStart} + "  raw 0x7E 2\n"});
  Open(std::string{kBoardStart} + "  raw 0x7E 3 0\n");
  EXPECT_EQ(DynamicPageCount(), 1);
}

TEST_F(FormSetsTest, RunAfterRunLeavesNothingBehind) {
  Publish(Card("Speed"));
  const auto run = [&] {
    Open();
    Edit(u"Speed", 1);
    ExitEngine();
    return pool.blocksInUse();
  };
  // The first run sets the baseline, so blocks that stay allocated after one run are accepted, but
  // a second run must not add to them.
  const auto first = run();
  EXPECT_EQ(run(), first);
  EXPECT_FALSE(Page(u"Card"));
  EXPECT_EQ(sim::The<sim::HiiDatabase>().notificationCount(), 0);
}

TEST_F(FormSetsTest, TheBlobSurvivesARoundTripAndNoTruncation) {
  BuildIn({kBoardStart});
  const Bytes blob = WriteSetupData(SetupDataInFile());
  EXPECT_EQ(WriteSetupData(*ParseSetupData(blob)), blob);
  // Cutting the blob at every 37th size, from 0 on, samples many places where a read could run
  // past the end.
  for (size_t size = 0; size < blob.size(); size += 37) {
    EXPECT_EQ(ParseSetupData(ByteSpan{blob}.first(size)).status(), Status::kVolumeCorrupted) << size;
  }
}

}  // namespace
}  // namespace zorv::test
