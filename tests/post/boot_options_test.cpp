#include "post/boot/boot_options.h"

#include "engine/forms/database.h"
#include "engine/forms/records.h"
#include "engine/hii/strings.h"
#include "engine/questions/questions.h"
#include "engine/state.h"
#include "engine/variables/cache.h"
#include "engine/variables/save.h"
#include "post/boot/hot_keys.h"
#include "post/boot/legacy_order.h"
#include "post/boot/menu_entries.h"
#include "post/boot/order_editing.h"
#include "post/boot/order_questions.h"
#include "tests/post/post_test.h"

namespace zorv::test {
namespace {

namespace slot = engine::slot;
using post::Order;

constexpr uint16_t A = 0xA, B = 0xB, C = 0xC, M = 0xFFFF;
constexpr uint32_t kInactive = 0, kActiveAndHidden = 9;

class BootOptionsTest : public PostTest {
 protected:
  void AddThreeOptions() {
    AddOption(A, u"A");
    AddOption(B, u"B");
    AddOption(C, u"C");
  }

  static void Choose(size_t place, uint16_t entry, engine::VariableIndex order = slot::kBootOrder) {
    ASSERT_OK(engine::WriteEditNumber(order, place * 2, entry));
  }

  void Delete(Status (*deleteOption)(uint16_t), uint16_t number, TextView message) {
    Start([=] { EXPECT_OK(deleteOption(number)); });
    processor.RunFor(100ms);
    EXPECT_THAT(console.Contents(), HasText(message));
    Press(Key::kEnter);
  }

  static Order Edited() { return post::BootOptions().EditedOrder(); }

  static std::vector<Text> Choices(const engine::ControlRecord& control) {
    std::vector<Text> choices;
    for (const engine::Option& option : *control.options) {
      choices.push_back(Format(u"%s=%X", engine::HiiText(control.handle, option.text), option.value));
    }
    return choices;
  }
};

TEST_F(BootOptionsTest, TheOrderIsBroughtIntoLineWithTheVariables) {
  AddOption(0, u"Inactive", kInactive);
  AddOption(1, u"Listed");
  const Bytes whole = AddOption(2, u"Unlisted").Encode();
  for (uint16_t size = 1; size < whole.size(); ++size)
    PutGlobal(Format(u"Boot%04X", 2 + size), Clip(ByteSpan{whole}, 0, size));
  variables.Put({u"Boot0001", "11111111-2222-3333-4444-555555555555"_guid}, whole);
  PutGlobal(u"Boot00G0", whole);
  PutGlobal(Text(300, u'x'), whole);
  PutGlobal(u"Driver0007", whole);
  PutOrder(u"BootOrder", {0, 3, 1, 1, 0x99});
  EnterSetup();

  EXPECT_THAT(OrderIn(u"BootOrder"), ElementsAre(1, 2, 0));
  EXPECT_THAT(Edited(), ElementsAre(1, 2, M));
  EXPECT_THAT(OrderIn(u"BootManager"), ElementsAre(3));
  EXPECT_THAT(OrderIn(u"DriverOrder"), ElementsAre(7));
  EXPECT_THAT(OrderIn(u"DriverManager"), ElementsAre(1));
  LeaveSetup();
  EXPECT_THAT(StartedNames(), ElementsAre(u"Listed", u"Unlisted"));
}

TEST_F(BootOptionsTest, AFailingVariableStoreEndsTheSearch) {
  AddThreeOptions();
  faults.Fail("GetNextVariableName", Status::kDeviceError);
  EnterSetup();
  EXPECT_THAT(OrderIn(u"BootOrder"), ElementsAre(A, B, C)) << "an order is not rebuilt from half a list";
}

TEST_F(BootOptionsTest, TheMarkerAvoidsRealNumbers) {
  AddOption(0xFFFE, u"A");
  AddOption(0xFFFF, u"B", kInactive);
  EnterSetup();
  EXPECT_THAT(Edited(), ElementsAre(0xFFFE, 0xFFFD));
}

TEST(KeyOptionTest, KeysAndModifiersAreMerged) {
  constexpr uint32_t kTwoKeysWithControl = 2u << 30 | 1 << 9;
  const Bytes option =
      ByteWriter{}.U32(kTwoKeysWithControl).U32(1).U16(5).U16(0).U16(0).U16('a').U16(0).U16('b').Take();
  const Result<post::KeyOptionHotKey> hotKey = post::ParseKeyOption(option);
  ASSERT_OK(hotKey);
  EXPECT_EQ(hotKey->key.character, u'c');
  EXPECT_EQ(hotKey->shiftState, 0x8000000C);
  EXPECT_FALSE(post::ParseKeyOption(ByteSpan{option}.first(option.size() - 1)));
}

TEST_F(BootOptionsTest, ChoosingAnEntryRearrangesTheOrder) {
  const struct {
    Order before;
    size_t place;
    uint16_t chosen;
    Order after;
  } cases[] = {
      {{A, B, C}, 0, A, {A, B, C}}, {{A, B, C}, 0, C, {C, B, A}}, {{A, B, C}, 1, M, {A, C, M}},
      {{A, C, M}, 2, A, {C, A, M}}, {{A, M, M}, 2, C, {A, C, M}}, {{A, B, M}, 0, C, {C, B, M}},
  };
  AddThreeOptions();
  EnterSetup();
  for (const auto& step : cases) {
    ASSERT_OK(engine::EditCache().Assign(slot::kBootOrder, ElementBytes(step.before)));
    Choose(step.place, step.chosen);
    EXPECT_EQ(Edited(), step.after);
  }
  EXPECT_TRUE(IsError(engine::WriteEditNumber(slot::kBootOrder, 6, A)));
  EXPECT_THAT(Edited(), SizeIs(3));
}

TEST_F(BootOptionsTest, ASaveStoresWhatWasDisabledAndDeleted) {
  AddThreeOptions();
  EnterSetup();
  Choose(1, M);
  ASSERT_TRUE(engine::SaveChanges());
  EXPECT_THAT(OrderIn(u"BootOrder"), ElementsAre(A, C, B));
  EXPECT_EQ(variables.ValueOf(u"Boot000B")[0], 0);

  Delete(post::DeleteBootOption, C, u"Boot Option Deleted Successfully");
  Delete(post::DeleteBootOption, B, u"Boot Option Deleted Successfully");
  EXPECT_THAT(Edited(), ElementsAre(A));
  EXPECT_TRUE(variables.Find(u"Boot000C"));
  ASSERT_TRUE(engine::SaveChanges());
  EXPECT_FALSE(variables.Find(u"Boot000C"));
  EXPECT_THAT(OrderIn(u"BootOrder"), ElementsAre(A));
}

TEST_F(BootOptionsTest, ADiscardBringsDeletedOptionsBack) {
  AddThreeOptions();
  PutGlobal(u"Driver0001", variables.ValueOf(u"Boot000A"));
  EnterSetup();
  Delete(post::DeleteBootOption, A, u"SUCCESS");
  Delete(post::DeleteBootOption, B, u"SUCCESS");
  Delete(post::DeleteDriverOption, 1, u"Driver Deleted Successfully");
  EXPECT_EQ(engine::ReadEditNumber<uint16_t>(slot::kBootMenuEntryCount), 1);
  EXPECT_THAT(post::DriverOptions().EditedOrder(), IsEmpty());

  ASSERT_OK(engine::DiscardChanges());
  ASSERT_TRUE(engine::SaveChanges());
  EXPECT_THAT(OrderIn(u"BootOrder"), ElementsAre(A, B, C));
  EXPECT_EQ(post::GetBootMenuEntryName(0), u"A");
  EXPECT_TRUE(variables.Find(u"Driver0001"));
}

TEST_F(BootOptionsTest, MenusCountInListOrderWhateverIsBeingEdited) {
  AddThreeOptions();
  EnterSetup();
  Choose(0, M);
  EXPECT_EQ(post::GetBootMenuEntryName(0), u"A");
  EXPECT_EQ(post::GetBootMenuEntryName(2, post::EntryOrder::kEditedBootOrder), u"A");
  EXPECT_EQ(post::GetBootMenuEntryName(3), std::nullopt);
  EXPECT_FALSE(post::IsBootMenuEntryDisabled(0));
  EXPECT_TRUE(post::IsBootMenuEntryDisabled(0, post::EntryOrder::kList, post::DisabledTest::kMembership));
}

TEST_F(BootOptionsTest, ABoardThatHidesHiddenOptionsKeepsThemLast) {
  post::BootOptions().hidesHidden = true;
  AddOption(A, u"A", kActiveAndHidden);
  AddOption(B, u"B");
  AddOption(C, u"C");
  EnterSetup();
  EXPECT_THAT(Edited(), ElementsAre(B, C, A));
  Choose(0, M);
  EXPECT_THAT(Edited(), ElementsAre(C, M, A));
  EXPECT_EQ(post::GetBootMenuEntryName(0), std::nullopt);

  engine::ControlRecord question{.handle = engine::State().hiiHandle};
  post::BuildBootOptionOptions(question);
  EXPECT_THAT(Choices(question), ElementsAre(u"B=B", u"C=C", u"Disabled=FFFF"));
  const efi::StringId first = question.options->front().text;
  post::BuildBootOptionOptions(question);
  EXPECT_EQ(question.options->front().text, first) << "showing a page again adds no strings";
}

TEST_F(BootOptionsTest, ADisabledLegacyDeviceStaysDisabledAtTheNextBoot) {
  constexpr size_t kFirstDevice = 3;
  const sim::LegacyBios& bios = AddLegacyDisks(0);
  InOneBoot([&] {
    EnterSetup();
    EXPECT_EQ(post::DeleteBootOption(0), Status::kUnsupported);
    post::SelectLegacyBootOption(0);
    EXPECT_EQ(engine::ReadEditNumber<uint16_t>(slot::kLegacyDeviceCount), 3);
    engine::ControlRecord question{.handle = engine::State().hiiHandle};
    post::BuildLegacyDeviceOptions(question);
    EXPECT_THAT(Choices(question), ElementsAre(u"Disk A=0", u"Disk B=1", u"Disk C=2", u"Disabled=FFFF"));
    EXPECT_EQ(question.offset, kFirstDevice * 2);

    Choose(kFirstDevice, M, slot::kLegacyDevOrder);
    Choose(kFirstDevice, 2, slot::kLegacyDevOrder);
    EXPECT_EQ(post::GetBootOptionName(*post::FindBootOption(0)), u"Disk C");
    EXPECT_EQ(post::GetNeighbourLegacyOrderEntry(question.offset, post::Neighbour::kNext), 1);
    EXPECT_EQ(post::GetNeighbourLegacyOrderEntry(question.offset + 2, post::Neighbour::kNext), 1);
    EXPECT_TRUE(engine::SaveChanges());
  });
  PowerOn();
  ASSERT_TRUE(RunUntilSetup());
  EXPECT_THAT(OrderIn(u"LegacyDevOrder"), ElementsAre(2, 0, 8, 2, 1, 0xFF00));
  EXPECT_TRUE(post::IsBootMenuEntryDisabled(2));
  ASSERT_THAT(bios.attempts(), Not(IsEmpty()));
  EXPECT_THAT(bios.attempts()[0].priorities, ElementsAre(efi::kBbsDoNotBoot, 1, 0));
}

TEST_F(BootOptionsTest, EveryOptionButALegacyOneCanBeDeleted) {
  std::vector<Text> deletable = {u"Select"};
  for (uint16_t number = 0; number <= 0x20; ++number)
    deletable.push_back(AddOption(number, Format(u"OS %d", number)).description);
  deletable.push_back(AddOption(0x100, u"Numbered by an OS").description);
  AddLegacyDisks(0x101);
  EnterSetup();
  const auto offered = [] {
    const auto& controls = engine::Database().AllControls();
    const auto question = std::ranges::find_if(controls, [](const engine::ControlPtr& control) {
      return control->variable == slot::kDeleteBootOption && control->question.IsQuestion();
    });
    std::vector<Text> texts;
    const engine::OptionList list = engine::GetQuestionOptions(**question);
    for (const engine::Option& option : list.options) texts.push_back(engine::HiiText(list.handle, option.text));
    return texts;
  };
  EXPECT_EQ(offered(), deletable);

  Delete(post::DeleteBootOption, 0x100, u"Boot Option Deleted Successfully");
  EXPECT_THAT(offered(), AllOf(SizeIs(deletable.size() - 1), Not(Contains(u"Numbered by an OS"))));
  ASSERT_OK(engine::DiscardChanges());
  EXPECT_EQ(offered(), deletable);
}

TEST_F(BootOptionsTest, ARenamedOptionKeepsItsTextsIdInEveryLanguage) {
  constexpr size_t kFirstDevice = 3;
  AddLegacyDisks(0);
  EnterSetup();
  post::SelectLegacyBootOption(0);
  engine::ControlRecord question{.handle = engine::State().hiiHandle};
  post::BuildBootOptionOptions(question);
  ASSERT_THAT(Choices(question), ElementsAre(u"Disk A=0", u"Disabled=FFFF"));
  const efi::StringId id = question.options->front().text;

  // A legacy option is named after the first device of its group.
  for (const uint16_t device : {2, 1}) {
    Choose(kFirstDevice, device, slot::kLegacyDevOrder);
    post::BuildBootOptionOptions(question);
    EXPECT_EQ(question.options->front().text, id);
    for (const char* language : {"en-US", "fr-FR", "ko-KR"}) {
      EXPECT_EQ(engine::HiiGetString(question.handle, id, language), Format(u"Disk %c", u'A' + device)) << language;
    }
  }
}

TEST_F(BootOptionsTest, LegacyOptionsAndGroupsWithoutAPartnerAreDropped) {
  AddLegacyDisks(0).AddDevice(efi::BbsDeviceType::kFloppy, "Floppy");
  AddOption(1, LoadOption{u"CD", BbsPath(efi::BbsDeviceType::kCdRom)});
  // A floppy group, then disks: one marked without being on record, one outside the table, and a good one.
  variables.Put(post::kLegacyDevOrderVariable, ElementBytes(Order{1, 0, 4, 3, 2, 0, 8, 0xFF01, 0x00F0, 0}));
  EnterSetup();
  EXPECT_THAT(OrderIn(u"BootOrder"), ElementsAre(0));
  EXPECT_THAT(OrderIn(u"LegacyDevOrder"), ElementsAre(2, 0, 6, 1, 0));
  EXPECT_THAT(OrderIn(u"LegacyDev"), ElementsAre(1));
  EXPECT_THAT(OrderIn(u"BootNowCount"), ElementsAre(2));

  Buffer sorted;
  EXPECT_OK(post::SortLegacyDevOrderByBootOrder(ElementBytes(Order{1, 0, 4, 3, 2, 0, 6, 0, 1}), sorted));
  EXPECT_THAT(post::ParseOrder(sorted), ElementsAre(2, 0, 6, 0, 1));

  // A group that cannot be read refuses the whole value, wherever it stands, and nothing is sorted.
  for (const Order& malformed : {Order{1, 0, 4, 3, 2, 0, 6, 0, 1, 2, 0, 0}, Order{1, 0, 0, 0, 2, 0, 6, 0, 1}}) {
    Buffer untouched;
    EXPECT_EQ(post::SortLegacyDevOrderByBootOrder(ElementBytes(malformed), untouched), Status::kBadBufferSize);
    EXPECT_TRUE(untouched.empty());
  }
}

TEST_F(BootOptionsTest, AMalformedLegacyOrderIsLeftAlone) {
  const sim::LegacyBios& bios = AddLegacyDisks(0);
  const Order tooLong{2, 0, 10, 0, 1, 2};
  variables.Put(post::kLegacyDevOrderVariable, ElementBytes(tooLong));
  PowerOn();
  ASSERT_TRUE(RunUntilSetup());
  EXPECT_EQ(OrderIn(u"LegacyDevOrder"), tooLong);
  EXPECT_THAT(bios.attempts(), IsEmpty());
}

}  // namespace
}  // namespace zorv::test
