/*
 * Takes the setup engine through opening, editing, saving, discarding and loading defaults, and
 * checks where each value ends up. Open and Publish turn a form source in a small text language
 * into a driver. Edit and Value work by question name on the engine's edits, while the variables
 * and the driver's routed strings and buffers show what was really stored. Failures are injected
 * through hooks such as beforeRead and onRoute, which have to be set before the step that is to
 * fail.
 */
#include "engine/variables/save.h"

#include "base/byte_writer.h"
#include "engine/hii/languages.h"
#include "engine/lifecycle.h"
#include "engine/questions/callbacks.h"
#include "engine/questions/questions.h"
#include "engine/state.h"
#include "engine/variables/defaults.h"
#include "tests/support/engine_test.h"

namespace zorv::test {
namespace {

using namespace engine;

using testing::EndsWith;

constexpr VariableName kDirect{u"Direct", kTestFormSetGuid};

// Data reaches its driver as a routed string, while Direct is a variable that the engine writes
// itself. The defaults 0x55, 5 and 6 differ from the stored bytes 1, 2, 3, so a value shows where
// it came from. No question covers the third byte of Direct, which makes it a witness for bytes
// that a save must carry along.
constexpr std::string_view kTwoStores = R"(
store Data buffer size=2
store Direct efi size=3 attributes=3
form 1 "Page"
  numeric "Level" Data[0] width=2 default=0x55
  numeric "Mode" Direct[0] default=5 id=7 interactive
    nosubmit "Thirteen is unlucky." if this == 13
  numeric "Rate" Direct[1] default=6
)";

class SaveTest : public EngineTest {
 protected:
  SaveTest() { variables.Put(kDirect, Bytes{1, 2, 3}, efi::kVariableNvBs); }

  static void FailFor(std::function<Status(TextView)>& hook, TextView failing) {
    hook = [failing](TextView name) { return name == failing ? Status::kDeviceError : Status::kSuccess; };
  }
};

TEST_F(SaveTest, EditsReachTheirStoresOnlyThroughASave) {
  FormDriver& driver = Open(kTwoStores);
  EXPECT_THAT(ToUtf8(driver.requests.at(0)), EndsWith("&OFFSET=0&WIDTH=2"));
  Edit(u"Level", 0x12AB);
  Edit(u"Rate", 9);
  EXPECT_TRUE(engine::State().changesMade);
  EXPECT_THAT(driver.routed, IsEmpty());
  EXPECT_THAT(variables.ValueOf(u"Direct"), ElementsAre(1, 2, 3));

  engine::State().resetNeeded = true;
  EXPECT_TRUE(SaveChanges());
  ASSERT_THAT(driver.routed, SizeIs(1));
  // The value is sent as a number with its highest digit first, 12AB, and not in the byte order of
  // the buffer, which would be AB12.
  EXPECT_THAT(ToUtf8(driver.routed[0]), EndsWith("&OFFSET=0&WIDTH=2&VALUE=12AB"));
  EXPECT_THAT(variables.ValueOf(u"Direct"), ElementsAre(1, 9, 3));
  EXPECT_EQ(variables.Find(u"Direct")->attributes, efi::kVariableNvBs);
  EXPECT_THAT(variables.ValueOf(u"ResetNotice"), ElementsAre(1, 0));
  EXPECT_EQ(TimesSignalled(kSaveBeginsEvent), 1);
  EXPECT_EQ(TimesSignalled(kSaveEndedEvent), 1);
  EXPECT_THAT(boxes, IsEmpty());
}

TEST_F(SaveTest, ANameValueTextGoesOutAsCharacters) {
  FormDriver& driver = Open("store Pairs namevalue\nform 1 \"Page\"\n  string \"Name\" Pairs[\"Host\"] max=8\n");
  ASSERT_OK(ChangeQuestionText(*Control(u"Name"), u"AB"));
  ASSERT_TRUE(SaveChanges());
  // Each UTF-16 character becomes four hex digits: A is 0041 and B is 0042.
  EXPECT_THAT(ToUtf8(driver.routed.at(0)), EndsWith("&Host=00410042&"));
}

TEST_F(SaveTest, ANoSubmitConditionBlocksTheWholeSave) {
  FormDriver& driver = Open(kTwoStores);
  Edit(u"Mode", 13);
  variables.ForgetWrites();
  EXPECT_FALSE(SaveChanges());
  EXPECT_THAT(boxes, ElementsAre(u"Submit error: Thirteen is unlucky."));
  EXPECT_THAT(variables.writes(), IsEmpty());
  EXPECT_THAT(driver.routed, IsEmpty());
  EXPECT_EQ(TimesSignalled(kSaveBeginsEvent), 0);
}

TEST_F(SaveTest, AFailedWriteIsReportedWhenItLosesAnEdit) {
  FormDriver& driver = Open(kTwoStores);
  driver.onRoute = [] { return Status::kDeviceError; };
  // Routing would fail here too, but no edit is pending, so nothing is lost and the save succeeds.
  EXPECT_TRUE(SaveChanges());

  Edit(u"Level", 1);
  Edit(u"Rate", 9);
  // The failure at Data does not stop Direct, whose 9 is written all the same. The ended event
  // still comes, and Level keeps its 1 instead of falling back.
  EXPECT_FALSE(SaveChanges());
  EXPECT_THAT(boxes, ElementsAre(u"Save error: Some settings could not be saved."));
  EXPECT_THAT(variables.ValueOf(u"Direct"), ElementsAre(1, 9, 3));
  EXPECT_EQ(TimesSignalled(kSaveEndedEvent), 2);
  EXPECT_EQ(Value(u"Level"), 1);

  // A page reports the first of its failures, however the later ones end.
  variables.beforeWrite = [](TextView) { return Status::kWriteProtected; };
  EXPECT_EQ(SavePage(Control(u"Level")->page), Status::kDeviceError);
}

TEST_F(SaveTest, AnUnreadableVariableShowsZerosAndIsSavedWholeOnlyOnceItWasChanged) {
  FailFor(variables.beforeRead, u"Direct");
  FormDriver& driver = Publish(kTwoStores);
  driver.buffers[u"Data"] = {0x34, 0x12};
  // A driver that cannot find its own store's value still has the store.
  driver.onExtract = [] { return Status::kNotFound; };
  Open();
  EXPECT_THAT((std::array{Value(u"Level"), Value(u"Mode"), Value(u"Rate")}), ElementsAre(0, 0, 0));
  // Without an edit the zeros stay in the cache. Writing them would wipe the 1, 2, 3 that could
  // not be read.
  ASSERT_TRUE(SaveChanges());
  EXPECT_THAT(variables.ValueOf(u"Direct"), ElementsAre(1, 2, 3));
  EXPECT_THAT(driver.routed, IsEmpty());

  Edit(u"Rate", 9);
  Edit(u"Level", 0x55);
  ASSERT_TRUE(SaveChanges());
  // One edit sends out the whole store: Rate's 9 at offset 1, among the zeros that stood in for
  // the unread bytes, so the old 1 and 3 are gone.
  EXPECT_THAT(variables.ValueOf(u"Direct"), ElementsAre(0, 9, 0));
  EXPECT_THAT(driver.buffers[u"Data"], ElementsAre(0x55, 0));
  EXPECT_EQ(Value(u"Rate"), 9);
}

TEST_F(SaveTest, AMissingVariableStartsFromItsDefaultsAndADiscardTakesThemBack) {
  variables.Remove(kDirect);
  Open(kTwoStores);
  EXPECT_EQ(Value(u"Rate"), 6);
  // There is no stored value to return to, so Rate drops to 0, not to its default 6.
  ASSERT_OK(DiscardChanges());
  EXPECT_EQ(Value(u"Rate"), 0);

  ExitEngine();
  Open();
  // No edit was made in this run. The defaults taken for the missing variable are enough for the
  // save to write it.
  ASSERT_TRUE(SaveChanges());
  EXPECT_THAT(variables.ValueOf(u"Direct"), ElementsAre(5, 6));
}

TEST_F(SaveTest, ADiscardBringsBackTheStoredValuesAndTheLanguage) {
  variables.Put({u"PlatformLangCodes", efi::kGlobalVariableGuid}, BytesOf("en-US;de-DE"));
  variables.Put({u"PlatformLang", efi::kGlobalVariableGuid}, BytesOf("en-US"));
  FormDriver& driver = Open(kTwoStores);
  Edit(u"Level", 7);
  // Index 1 picks de-DE from the list en-US;de-DE. The language goes to its variable at once,
  // without a save, so the discard below has to write en-US back.
  ASSERT_OK(WriteEditNumber(slot::kLanguage, 0, uint8_t{1}));
  EXPECT_EQ(AsciiFromBytes(variables.ValueOf(u"PlatformLang")), "de-DE");
  EXPECT_EQ(ReadEditNumber<uint8_t>(slot::kLanguage), 1);
  engine::State().resetNeeded = true;
  driver.calls.clear();

  ASSERT_OK(DiscardChanges());
  EXPECT_EQ(Value(u"Level"), 0);
  EXPECT_EQ(AsciiFromBytes(variables.ValueOf(u"PlatformLang")), "en-US");
  EXPECT_FALSE(engine::State().resetNeeded);
  EXPECT_THAT(driver.ActionsOn(7), ElementsAre(efi::BrowserAction::kRetrieve));
  EXPECT_EQ(TimesSignalled(kDiscardedEvent), 1);
}

TEST_F(SaveTest, DefaultsComeFromTheImageThenTheFormsAndSpareThePasswords) {
  // A record whose next offset leads to a newer, data-only one.
  ByteWriter image;
  // The 35 bytes are 4 + 2 + 4 before the GUID, 16 for the GUID, 7 for the name with its
  // terminator and 2 of data. The low 24 bits of the next field, 0x23, are 35 as well, so the
  // newer record starts right behind this one.
  image.Ascii("NVAR").U16(35).U32(0x86'000023).Write(kTestFormSetGuid).Bytes(BytesOf("Direct")).U16(0x1111);
  image.Ascii("NVAR").U16(11).U32(0x88'FFFFFF).U8(0x22).Zeros(16);
  variables.Put({u"StdDefaults", "4599D26F-1A11-49B8-B91F-858745CFF824"_guid}, image.bytes());
  Publish(kTwoStores);
  Publish("formset \"P\" guid=7E57F0A5-0000-4000-8000-000000000002" + StoreLine("Passwords", slot::kPasswords, 81) +
          "form 1 \"Page\"\n  password \"Secret\" Passwords[0] max=20\n");
  LoadDriver();
  ASSERT_OK(PrepareSetupData());
  EXPECT_THAT(EditCache()[slot::kPasswords].size(), 81);
  ASSERT_OK(ChangeQuestionText(*Control(u"Secret"), u"new"));
  const Bytes passwords = ToBytes(EditCache()[slot::kPasswords]);

  LoadDefaults(Defaults().standard);
  // Mode takes 0x22 from the newer record over the form's 5. That record holds one byte, so Rate
  // at offset 1 falls back to the form's 6; the older record would have given 0x11 to both.
  EXPECT_THAT((std::array{Value(u"Mode"), Value(u"Rate"), Value(u"Level")}), ElementsAre(0x22, 6, 0x55));
  EXPECT_EQ(ToBytes(EditCache()[slot::kPasswords]), passwords);
  EXPECT_THAT(variables.ValueOf(u"Direct"), ElementsAre(1, 2, 3));
  EXPECT_TRUE(engine::State().resetNeeded);
  EXPECT_EQ(TimesSignalled(kDefaultsLoadedEvent), 1);
}

TEST_F(SaveTest, ADriverMaySupplyADefaultItself) {
  FormDriver& driver = Open(kTwoStores);
  driver.onCallback = [](const FormDriver::Call&, efi::IfrTypeValue& value, efi::BrowserActionRequest&) {
    value.u8 = 99;
    return Status::kSuccess;
  };
  LoadDefaults(Defaults().standard);
  EXPECT_EQ(driver.calls.back().action, efi::BrowserAction::kDefaultStandard);
  EXPECT_EQ(Value(u"Mode"), 99);
}

TEST_F(SaveTest, AResetButtonLoadsItsOwnDefaultStore) {
  Open(R"(
    store Data buffer size=5
    form 1 "Page"
      numeric A "A" Data[0] default=1
        default 2 id=0x4000
      numeric "Computed" Data[1]
        default from A + 10
      numeric "Without" Data[2]
      numeric "Failing" Data[3]
        default from A / 0
      numeric "Both" Data[4]
        default from A + 20
        default from A + 30 id=0x4000
      resetbutton "Standard" defaults=0
      resetbutton "Custom" defaults=0x4000
  )");
  Edit(u"Without", 5);
  Edit(u"Failing", 6);
  // A goes to 1 before the expressions read it, giving 1 + 10 = 11 and 1 + 20 = 21. Without has no
  // default and the division by zero yields none, so both keep their edits.
  ASSERT_OK(ResetPageToDefaultStore(*Control(u"Standard")));
  EXPECT_THAT((std::array{Value(u"A"), Value(u"Computed"), Value(u"Without"), Value(u"Failing"), Value(u"Both")}),
              ElementsAre(1, 11, 5, 6, 21));
  Edit(u"Computed", 9);
  // Store 0x4000 gives A its 2 and Both 2 + 30 = 32. Computed has a default only in the standard
  // store and keeps the 9.
  ASSERT_OK(ResetPageToDefaultStore(*Control(u"Custom")));
  EXPECT_THAT((std::array{Value(u"A"), Value(u"Computed"), Value(u"Both")}), ElementsAre(2, 9, 32))
      << "a computed default of another store is no default of this one";
}

// Only a constant that is the whole expression is taken without evaluating it; the rest needs a reset button.
TEST_F(SaveTest, ADefaultWithAScopeIsTheValueOfItsExpressionWhateverItsType) {
  Open(R"(
    store Data buffer size=8
    form 1 "Page"
      numeric "Sum" Data[0]
        default from 3 + 4
      numeric "Constant" Data[1]
        default from 9
      numeric "Typed sum" Data[2] width=2
        default typed from 0x102 + 1
      numeric "Typed constant" Data[4]
        default typed from 5
      resetbutton "Standard" defaults=0
  )");
  LoadDefaults(Defaults().standard);
  EXPECT_THAT((std::array{Value(u"Sum"), Value(u"Constant"), Value(u"Typed sum"), Value(u"Typed constant")}),
              ElementsAre(0, 9, 0, 5));
  // Now the sums are evaluated: 3 + 4 = 7 and 0x102 + 1 = 0x103, which needs both bytes of its
  // field.
  ASSERT_OK(ResetPageToDefaultStore(*Control(u"Standard")));
  EXPECT_THAT((std::array{Value(u"Sum"), Value(u"Constant"), Value(u"Typed sum"), Value(u"Typed constant")}),
              ElementsAre(7, 9, 0x103, 5));
}

// As a cache being built does, a read outside a setup run takes the standard defaults for the edits, and the store
// where there are none; it leaves no cache behind to go stale.
TEST_F(SaveTest, WithoutAnEditCacheAReadTakesTheDefaultsOrTheStoreAndMakesNoCache) {
  Open(kTwoStores);
  Edit(u"Rate", 9);
  FreeVariableCache();
  EXPECT_EQ(Value(u"Rate"), 6);
  // With no defaults to take, the read reaches the stored bytes 1, 2, 3 and finds 2 at offset 1.
  Defaults() = {};
  EXPECT_EQ(Value(u"Rate"), 2);
  EXPECT_TRUE(EditCache().empty());
}

TEST_F(SaveTest, UserDefaultsFindTheirVariablesAfterTheTableHasShifted) {
  // Published first, so that its store takes a place in the variable table ahead of Data and
  // Direct; once it is removed, their indexes move.
  FormDriver& first = Publish("formset \"X\" guid=7E57F0A5-0000-4000-8000-000000000002\nstore X buffer size=2\n");
  Open(kTwoStores);
  Edit(u"Level", 0x1234);
  Edit(u"Rate", 9);
  ASSERT_OK(SaveUserDefaults());
  ExitEngine();
  first.Remove();

  Open();
  Edit(u"Level", 1);
  LoadUserDefaults();
  EXPECT_EQ(Value(u"Level"), 0x1234);
  EXPECT_EQ(Value(u"Rate"), 9);
  EXPECT_TRUE(engine::State().resetNeeded);
  EXPECT_THAT(variables.ValueOf(u"Direct"), ElementsAre(1, 2, 3));
}

TEST_F(SaveTest, DefaultsReachTheCountsOtherThanThoseOfTheLegacyGroups) {
  // hasDefault tells whether loading the standard defaults changes the count, inUserDefaults
  // whether loading the user defaults does.
  struct Count {
    std::u16string_view name;
    VariableIndex slot;
    bool hasDefault;
    bool inUserDefaults;
  };
  constexpr Count kCounts[] = {{u"Boot options", slot::kBootOptionCount, true, false},
                               {u"Menu entries", slot::kBootMenuEntryCount, true, false},
                               {u"Form sets", slot::kDynamicPageCount, true, true},
                               {u"Controllers", slot::kHealthControllerCount, true, true},
                               {u"Drivers", slot::kDriverOptionCount, true, true},
                               {u"Groups", slot::kLegacyGroupCount, false, true},
                               {u"Devices", slot::kLegacyDeviceCount, false, true}};
  std::string source = "formset \"Lists\"";
  for (const Count& count : kCounts) {
    const std::string alias = "Count" + std::to_string(count.slot);
    source += StoreLine(alias, count.slot, 2);
  }
  source += "form 1 \"Page\"\n";
  for (const Count& count : kCounts) {
    source += "  numeric \"" + ToUtf8(count.name) + "\" Count" + std::to_string(count.slot) + "[0] width=2 default=3\n";
  }
  Open(source);
  for (const Count& count : kCounts) Edit(count.name, 2);
  ASSERT_OK(SaveUserDefaults());
  // Each source has a number of its own: 3 is the form's default, 2 is what the user defaults
  // saved and 1 is the last edit.
  for (const Count& count : kCounts) Edit(count.name, 1);

  LoadDefaults(Defaults().standard);
  for (const Count& count : kCounts) EXPECT_EQ(Value(count.name), count.hasDefault ? 3 : 1) << ToUtf8(count.name);
  LoadUserDefaults();
  for (const Count& count : kCounts) {
    // A count outside the user defaults still has the 3 that the standard defaults gave it, since
    // the table sets hasDefault for those counts.
    EXPECT_EQ(Value(count.name), count.inUserDefaults ? 2 : 3) << ToUtf8(count.name);
  }
}

// A record keeps the first 40 characters of a store's name.
TEST_F(SaveTest, UserDefaultsReachAStoreOfALongName) {
  // These are 43 characters, so the record loses the last three and the lookup has to match on the
  // shortened name.
  const std::string name = std::string(40, 'L') + "ong";
  Open("store Long buffer size=1 name=\"" + name + "\"\nform 1 \"Page\"\n  numeric \"Level\" Long[0]\n");
  Edit(u"Level", 5);
  ASSERT_OK(SaveUserDefaults());
  Edit(u"Level", 1);
  LoadUserDefaults();
  EXPECT_EQ(Value(u"Level"), 5);
}

TEST_F(SaveTest, UserDefaultsKeepAPasswordSetAfterThem) {
  Open("formset \"P\" guid=7E57F0A5-0000-4000-8000-000000000002" + StoreLine("Passwords", slot::kPasswords, 81) +
       "form 1 \"Page\"\n  password \"Secret\" Passwords[0] max=20\n  numeric \"Tail\" Passwords[80]\n");
  ASSERT_OK(ChangeQuestionText(*Control(u"Secret"), u"old"));
  Edit(u"Tail", 7);
  ASSERT_OK(SaveUserDefaults());
  ASSERT_OK(ChangeQuestionText(*Control(u"Secret"), u"newer"));
  Edit(u"Tail", 8);
  // Only this leading part has to survive. Tail at offset 80 lies in the same store and must go
  // back to 7.
  const Bytes passwords = ToBytes(EditCache()[slot::kPasswords].first(kStoredPasswordsSize));

  LoadUserDefaults();
  EXPECT_EQ(ToBytes(EditCache()[slot::kPasswords].first(kStoredPasswordsSize)), passwords);
  EXPECT_EQ(Value(u"Tail"), 7);
}

TEST_F(SaveTest, ADateInAVariableKeepsTheFieldsThatAreOutOfRange) {
  Open("store Data buffer size=4\nform 1 \"Page\"\n  date \"Due\" Data[0]\n");
  const ControlPtr due = Control(u"Due");
  // The day 40 is refused on its own while year and month are stored; in the second write it is
  // month 13 that gives way to the earlier 7.
  ASSERT_OK(WriteRtcDateTime(*due, {.year = 2023, .month = 7, .day = 40}));
  EXPECT_EQ(*ReadRtcDateTime(*due), (efi::Time{.year = 2023, .month = 7, .day = 1}));
  ASSERT_OK(WriteRtcDateTime(*due, {.year = 2024, .month = 13, .day = 5}));
  EXPECT_EQ(*ReadRtcDateTime(*due), (efi::Time{.year = 2024, .month = 7, .day = 5}));
}

}  // namespace
}  // namespace zorv::test
