/*
 * Opens setup's dialogs, answers them with simulated keys and clicks, and checks what the caller
 * gets back. Message, select, progress and edit boxes are called through protocols from another
 * driver, while their results land in variables of the test. The password tests follow a password
 * from the typed fields to the stored variable or the drive, and some use a second boot to see
 * that it is asked for. What must exist before setup starts, such as a lockable drive or a damaged
 * variable, is put in place before EnterSetup.
 */
#include "base/protocols.h"
#include "board/drivers/lockable_drive.h"
#include "engine/hii/strings.h"
#include "gui/pages/board_settings.h"
#include "post/security/drive_page.h"
#include "post/security/passwords.h"
#include "strings/text_screen.h"
#include "tests/support/form_driver.h"
#include "tests/support/gui/setup_test.h"
#include "uefi/board/post_screen.h"
#include "uefi/board/setup_services.h"
#include "uefi/board/storage_security.h"
#include "uefi/driver_health.h"

namespace zorv::test {
namespace {

class DialogsTest : public SetupTest {
 protected:
  static efi::PostScreenProtocol& PostScreen() { return *LocateProtocol<efi::PostScreenProtocol>(); }

  // Fills the fields from the top, moving down after each. Fields without a text stay empty: one
  // text alone gives the current password and two empty new ones, which asks for the password to
  // be cleared.
  void TypePasswords(std::initializer_list<TextView> fields) {
    for (const TextView text : fields) {
      Type(text);
      Press(Key::kDown);
    }
    PressButton(u"Ok");
  }
  // The administrator password takes bytes 40 to 79 of the variable. The variable must exist,
  // since the result of the search is used unchecked.
  Bytes StoredAdministratorPassword() { return ToBytes(Clip(ByteSpan{variables.Find(u"QELVSKSetup")->value}, 40, 40)); }
};

TEST_F(DialogsTest, MessageBoxesNestAndEachHasItsOwnAnswer) {
  EnterSetup();
  // Starts at a value that no button gives, so an unanswered box can be told from one answered
  // with Yes (0) or No (1).
  uint8_t outer = efi::kNoAnswer, inner = efi::kNoAnswer;
  const auto ask = [&](const char16_t* text, uint8_t& answer) {
    // The call returns while its box is still open, which lets the next box open over it. The text
    // is therefore copied, and the answer refers to the caller's variable, which must outlive the
    // box.
    FromAnotherDriver([=, &answer] {
      EXPECT_OK(PostScreen().DisplayMessageBox(u"Title", text, efi::MessageBoxType::kYesNo, &answer));
    });
  };
  ask(u"Outer?", outer);
  ask(u"Inner?", inner);
  // F10 must not reach the page under the box, so the inner question stays as it was.
  Press(Key::kF10);
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"Title", u"Inner?", u"Yes", u"No"));
  Press(Key::kEscape);
  EXPECT_THAT(VisibleTexts(), Contains(u"Outer?"));
  Press(Key::kEnter);
  ask(u"Again?", inner);
  // This is still the answer to the inner question, where Escape counted as No. The new box has
  // not been answered yet and must not touch the variable.
  EXPECT_EQ(inner, 1);
  inner = efi::kNoAnswer;
  mouse.Click(u"No");
  // Enter took the outer box's first button, Yes, and the click gave No. The later answer has not
  // changed the outer one.
  EXPECT_THAT((Bytes{outer, inner}), ElementsAre(0, 1));
  EXPECT_EQ(FocusedRow(), u"System Language | English");
}

TEST_F(DialogsTest, TheSelectBoxAnswersInTheCallersNumbering) {
  EnterSetup();
  const auto add = [](TextView text) { return engine::AddHiiStringAllLanguages(engine::kEngineStrings, text); };
  efi::PopupMenuItem items[] = {
      {.text = add(u"A"), .kind = efi::MenuItemKind::kHotKeyOnly}, {.text = add(u"B")}, {.text = add(u"C")}};
  uint16_t index = 0;
  Status status = Status::kNotStarted;
  const auto menu = [&] {
    status = PostScreen().DisplayPopupMenu(nullptr, add(u"Pick"), add(u"One"), items, 3, &index);
  };
  FromAnotherDriver(menu);
  EXPECT_THAT(VisibleTexts(), ElementsAre(u"Pick", u"One", u"B", u"C", u"Ok", u"Cancel"));
  Screenshot("select_box");
  Press(Key::kDown, Key::kEnter);
  EXPECT_OK(status);
  // One step down from B reaches C, the second row. The answer is 2, its place in the caller's
  // array, not 1, its place in the list.
  EXPECT_EQ(index, 2);
  FromAnotherDriver(menu);
  PressButton(u"Ok");
  // Ok without a chosen row is reported as unsupported. The index is written all the same: it goes
  // from 2, left by the first menu, to 1.
  EXPECT_EQ(status, Status::kUnsupported);
  EXPECT_EQ(index, 1) << "without a choice, the first offered entry";
}

TEST_F(DialogsTest, TheSelectBoxListsGreyedEntriesInTheirPlaces) {
  EnterSetup();
  const auto add = [](TextView text) { return engine::AddHiiStringAllLanguages(engine::kEngineStrings, text); };
  constexpr auto kGrey = efi::MenuItemKind::kDisabled;
  efi::PopupMenuItem mixed[] = {{.text = add(u"A"), .kind = kGrey}, {.text = add(u"B")}, {.text = add(u"C")}};
  efi::PopupMenuItem greyOnly[] = {{.text = add(u"D"), .kind = kGrey}, {.text = add(u"E"), .kind = kGrey}};
  struct Case {
    std::span<efi::PopupMenuItem> items;
    std::vector<TextView> rows;
    int downs;
    uint16_t answer;
  };
  const Case cases[] = {
      {mixed, {u"A", u"B", u"C"}, 0, 0}, {mixed, {u"A", u"B", u"C"}, 2, 2}, {greyOnly, {u"D", u"E"}, 1, 1}};
  for (const auto& [items, rows, downs, answer] : cases) {
    // No entry has this number, so an index that was never written would be noticed.
    uint16_t index = 0xFFFF;
    Status status = Status::kNotStarted;
    FromAnotherDriver([&] {
      status = PostScreen().DisplayPopupMenu(nullptr, add(u"Pick"), add(u"One"), items.data(),
                                             static_cast<uint16_t>(items.size()), &index);
    });
    std::vector<TextView> shown{u"Pick", u"One"};
    shown.insert(shown.end(), rows.begin(), rows.end());
    shown.insert(shown.end(), {u"Ok", u"Cancel"});
    EXPECT_THAT(VisibleTexts(), ElementsAreArray(shown));
    if (items.size() == 3 && downs == 0) Screenshot("select_box_greyed");
    for (int i = 0; i < downs; ++i) Press(Key::kDown);
    // Closes the box within the same pass, while the status and index that the call refers to
    // still exist.
    Press(Key::kEnter);
    EXPECT_OK(status);
    EXPECT_EQ(index, answer);
  }
}

TEST_F(DialogsTest, TheProgressBoxReturnsAtOnceAndNeverSaysDone) {
  EnterSetup();
  // Kept outside the helper, because the open call fills it in and the updates and the close need
  // the same box.
  void* box = nullptr;
  const auto show = [&](efi::ProgressPhase phase, size_t percent) {
    FromAnotherDriver([&] {
      EXPECT_OK(PostScreen().DisplayProgressBox(phase, u"Job", u"Working", nullptr, percent, &box, nullptr));
    });
    return VisibleTexts();
  };
  EXPECT_THAT(show(efi::ProgressPhase::kOpen, 0), ElementsAre(u"Job", u"Working"));
  EXPECT_THAT(show(efi::ProgressPhase::kUpdate, 50), Contains(u"Progress: 50%"));
  Screenshot("progress_box");
  // The display stops at 99 percent: both 100 and 300 come out as 99. The second update at the
  // same figure adds a dot, so the text still changes.
  EXPECT_THAT(show(efi::ProgressPhase::kUpdate, 100), Contains(u"Progress: 99%"));
  EXPECT_THAT(show(efi::ProgressPhase::kUpdate, 300), Contains(u"Progress: 99%."));
  EXPECT_THAT(show(efi::ProgressPhase::kClose, 0), Contains(u"System Date"));
}

TEST_F(DialogsTest, TheProgressBoxKeepsItsTextsInTheEngineStrings) {
  EnterSetup();
  // Read from the string package and not from the screen, as the second update below changes the
  // strings but draws nothing.
  const auto texts = [] {
    return std::vector{engine::EngineText(str::kProgressTitle), engine::EngineText(str::kProgressText)};
  };
  EXPECT_THAT(texts(), ElementsAre(u"QEL Progress Box", u"Message Box for Progress Update"));
  void* box = nullptr;
  FromAnotherDriver([&] {
    EXPECT_OK(
        PostScreen().DisplayProgressBox(efi::ProgressPhase::kOpen, u"Job", u"Working", nullptr, 10, &box, nullptr));
    // An update with nowhere to hand the box back still renames the job, though nothing is drawn.
    EXPECT_EQ(PostScreen().DisplayProgressBox(efi::ProgressPhase::kUpdate, u"Next", u"Copying", nullptr, 60, nullptr,
                                              nullptr),
              Status::kUnsupported);
  });
  EXPECT_THAT(texts(), ElementsAre(u"Next", u"Copying"));
}

TEST_F(DialogsTest, TheEditBoxStaysWithinTheCallersBuffer) {
  EnterSetup();
  // Room for four characters and a closing zero. The box opens with "ab" in it, so of "cdef" only
  // "cd" fits. A fifth character would overwrite the zero that ends the text compared below.
  std::vector<char16_t> text{u'a', u'b', 0, 0, 0};
  FromAnotherDriver(
      [&] { LocateProtocol<efi::SetupServicesProtocol>()->ShowGuiEditBox(nullptr, 0, 0, text.data(), 4); });
  Type(u"cdef");
  Screenshot("edit_box");
  PressButton(u"Ok");
  EXPECT_EQ(TextView{text.data()}, u"abcd");
}

TEST_F(DialogsTest, AnEditBoxWithoutStringsKeepsTheLastCallersWords) {
  EnterSetup();
  const auto add = [](TextView text) { return engine::AddHiiStringAllLanguages(engine::kEngineStrings, text); };
  const efi::StringId title = add(u"Profile Name"), prompt = add(u"Name the profile");
  std::vector<char16_t> text(8);
  // With no string package the two ids are not looked up, and the box shows the words it last had:
  // its own at first, later those of the previous caller. The three calls must therefore run in
  // this order.
  const auto ask = [&](efi::HiiHandle strings) {
    FromAnotherDriver(
        [&] { LocateProtocol<efi::SetupServicesProtocol>()->ShowGuiEditBox(strings, title, prompt, text.data(), 7); });
    return VisibleTexts();
  };
  EXPECT_THAT(ask(nullptr), AllOf(Contains(u"Edit Box"), Contains(u"Please input..............")));
  PressButton(u"Cancel");
  EXPECT_THAT(ask(engine::kEngineStrings), AllOf(Contains(u"Profile Name"), Contains(u"Name the profile")));
  PressButton(u"Cancel");
  EXPECT_THAT(ask(nullptr), AllOf(Contains(u"Profile Name"), Contains(u"Name the profile")));
  PressButton(u"Cancel");
}

TEST_F(DialogsTest, APasswordSetOverADamagedVariableIsAskedForAtTheNextStart) {
  // One byte too long, and made again with runtime access: it counts as holding no password.
  Bytes damaged(82);
  damaged[80] = 1;
  variables.Put(post::kPasswordVariable, damaged, efi::kVariableNvBsRt);
  InOneBoot([this] {
    EnterSetup();
    Open(u"Security");
    Open(u"Administrator Password");
    TypePasswords({u"abc", u"abc"});
    SaveAndReset();
  });
  const sim::VariableStore::Variable& stored = *variables.Find(u"QELVSKSetup");
  // Saving brings the variable back to its proper 81 bytes, which makes byte 80 the last one, and
  // takes the runtime access away.
  EXPECT_EQ(stored.value.size(), 81u);
  EXPECT_EQ(stored.value[80], 1) << "the quiet-boot byte stays";
  EXPECT_EQ(stored.attributes, efi::kVariableNonVolatile | efi::kVariableBootService);

  InOneBoot([this] {
    PowerOn();
    Press(Key::kDelete);
    Settle(2s);
    // The question appears on the text console, before the graphical setup. Waiting for setup
    // after the Enter shows that the password was accepted.
    EXPECT_THAT(console.Contents(), HasText(u"Enter Password"));
    Type(u"abc");
    Press(Key::kEnter);
    WaitForSetup();
  });
}

TEST_F(DialogsTest, NoTypedPasswordOutlivesItsDialog) {
  // Looks through the pool for the password as typed and in capitals, since passwords are compared
  // in capitals and a copy may exist in that form.
  const auto leftInPool = [this](TextView typed) {
    Text upper{typed};
    std::ranges::transform(upper, upper.begin(), AsciiUpper);
    return pool.Holds(ElementBytes(typed)) || pool.Holds(ElementBytes(upper));
  };
  EnterSetup();
  Open(u"Security");
  // The last way out must stay last. Once a password is set, the dialog begins with the current
  // password, and the typed text would go into the wrong field.
  const std::pair<TextView, std::function<void()>> waysOut[] = {
      {u"bye now", [this] { Press(Key::kEscape); }},
      {u"cancelled", [this] { PressButton(u"Cancel"); }},
      {u"mismatch", [this] { PressButton(u"Ok"); }},  // The two fields differ: "Invalid Password".
      {u"kept one", [this] { Type(u"kept one"), PressButton(u"Ok"); }},
  };
  for (const auto& [typed, leave] : waysOut) {
    Open(u"Administrator Password");
    Type(typed);
    Press(Key::kDown);
    // Finds the text while the dialog is open. Otherwise a search that never matches would pass
    // the check after leaving.
    ASSERT_TRUE(leftInPool(typed)) << "the test looks for the wrong bytes";
    leave();
    EXPECT_FALSE(leftInPool(typed)) << Narrow(typed);
    // The mismatch leaves a message on the screen, which has to go before the next dialog can be
    // opened. The matcher is asked for its value here, so its absence is no failure.
    if (testing::Value(VisibleTexts(), Contains(u"Invalid Password"))) Press(Key::kEscape);
  }
  Open(u"Administrator Password");
  // The last way out really did set a password, so its check was not made on a refused one.
  EXPECT_THAT(VisibleTexts(), Contains(u"Enter Current Password"));
}

TEST_F(DialogsTest, APasswordIsSetCheckedAndCleared) {
  EnterSetup();
  Open(u"Security");
  Open(u"Administrator Password");
  EXPECT_THAT(VisibleTexts(), Not(Contains(u"Enter Current Password")));
  TypePasswords({u"a bc", u"a bd"});
  EXPECT_THAT(VisibleTexts(), Contains(u"Invalid Password"));
  // Enter closes the message and leaves the dialog waiting, so the passwords are typed again
  // without opening it anew.
  Press(Key::kEnter);
  TypePasswords({u"a bc", u"a bc"});
  OpenTab(u"Exit");
  Open(u"Save Changes");
  Press(Key::kEnter);
  // Typed in small letters and matched in capitals: case does not count, but the space does belong
  // to the password.
  EXPECT_TRUE(post::MatchesStoredPassword(u"A BC", StoredAdministratorPassword()));
  EXPECT_FALSE(pool.Holds(ElementBytes(TextView{u"A BC"})));

  OpenTab(u"Main");
  // The Main tab comes back with the Security page still open, so the row is reached directly.
  Open(u"Administrator Password");
  Type(u"wrong");
  Screenshot("password");
  PressButton(u"Ok");
  EXPECT_THAT(VisibleTexts(), Contains(u"Invalid Current Password. Retry?"));
  Press(Key::kEnter);
  // Only the current password is given, in yet another mix of case, and the empty new fields lead
  // to the question about clearing.
  TypePasswords({u"A bc"});
  EXPECT_THAT(VisibleTexts(), Contains(u"Clear Old Password. Continue?"));
  Press(Key::kEnter);
  SaveAndReset();
  EXPECT_EQ(StoredAdministratorPassword(), Bytes(40));
}

TEST_F(DialogsTest, APasswordOutlastsTheDefaultsAndGuardsTheNextRun) {
  InOneBoot([&] {
    EnterSetup();
    Open(u"Security");
    Open(u"Administrator Password");
    TypePasswords({u"twenty characters ok", u"twenty characters ok"});
    // The defaults are loaded after the password was entered but before it is saved, so the
    // password has to survive in the edited settings.
    Press(Key::kF5, Key::kEnter);
    OpenTab(u"Exit");
    Open(u"Save Changes & Exit");
    Press(Key::kEnter);
    EXPECT_EQ(processor.state(), State::kReset) << "loaded defaults need a reset";
  });

  // The first boot has saved the defaults, so this byte is set to 0 once more before the second
  // start.
  PresetSetupByte(ToUnderlying(gui::SetupByte::kStartInQxMode), 0);
  PowerOn();
  Settle(1s);
  Press(Key::kDelete);
  Settle();
  EXPECT_THAT(console.Contents(), HasText(u"Enter Password"));
  Type(u"Twenty Characters OK");
  Press(Key::kEnter);
  WaitForSetup();
  EXPECT_EQ(RowText(u"Access Level"), u"Access Level | Administrator");
  EXPECT_TRUE(ScreenEqualsFullRedraw());
}

TEST_F(DialogsTest, ADrivePasswordGoesToTheDriveAndARefusalIsShown) {
  beforeDriverEntry = [] { ASSERT_OK(board::StartLockableDrive()); };
  InOneBoot([&] {
    EnterSetup();
    Open(u"Security");
    Press(Key::kEnd, Key::kEnter);
    auto& drive = *LocateProtocol<efi::StorageSecurityProtocol>();
    // The drive's own function is swapped for one that refuses, and kept so it can be put back
    // below. The same password then succeeds, which shows that the refusal came from the drive.
    const auto setPassword = std::exchange(drive.SetPassword, [](auto...) EFIAPI { return Status::kDeviceError; });
    Open(u"Drive User Password");
    TypePasswords({u"xyzzy", u"xyzzy"});
    EXPECT_THAT(VisibleTexts(), Contains(u"Invalid Password"));

    drive.SetPassword = setPassword;
    Press(Key::kEnter);
    TypePasswords({u"xyzzy", u"xyzzy"});
    EXPECT_EQ(RowText(u"Password Set"), u"Password Set | Yes");
    Screenshot("drive_security");
  });
  PowerOn();
  Type(u"xyzzy");
  // On the next boot the drive's prompt takes the five letters and shows five stars.
  EXPECT_THAT(console.Contents(), AllOf(HasText(u"P1:"), HasText(u"*****")));
}

TEST_F(DialogsTest, TheDriverOfADrivePasswordHearsOfItThoughSetupKeepsNoCopy) {
  beforeDriverEntry = [] { ASSERT_OK(board::StartLockableDrive()); };
  FormDriver vault{R"(
    formset "Vault"
    store Drive efi size=146 attributes=2 guid=3DD0DE67-02D7-4129-914A-9F377CC34B0D name="IDESecDev"
    form 1 "Vault"
      password "Vault Password" Drive[18] max=32 id=7 interactive
  )"};
  // The password fields of setup's copy of the drive's variable, which any other driver can read, at each callback.
  std::vector<Text> seen;
  vault.onCallback = [&](const FormDriver::Call& call, auto&, auto&) {
    // Just the two actions that carry the new password are recorded; the others are accepted
    // without a look.
    if (call.action != efi::BrowserAction::kChanging && call.action != efi::BrowserAction::kChanged) {
      return Status::kSuccess;
    }
    void* data = nullptr;
    size_t size = 0;
    const Guid vendor = post::kHddSecurityVariable.vendor;
    auto* services = LocateProtocol<efi::SetupServicesProtocol>();
    if (!IsError(services->FindVariableByNameGuid(u"IDESecDev", &vendor, &data, &size))) {
      seen.push_back(TextFromBytes(Clip(ByteSpan{static_cast<const uint8_t*>(data), size}, 18, 64)));
    }
    return Status::kSuccess;
  };
  EnterSetup();
  OpenTab(u"Advanced");
  Open(u"Vault");
  Open(u"Vault Password");
  TypePasswords({u"xyzzy", u"xyzzy"});

  EXPECT_THAT(vault.calls, Contains(testing::Field(&FormDriver::Call::text, u"XYZZY")));
  // Two records, one for each action, must exist. A failed lookup would add none, and the check
  // for empty fields alone would then pass for nothing.
  EXPECT_THAT(seen, AllOf(SizeIs(2), testing::Each(IsEmpty()))) << "neither as typed nor in its stored form";
  OpenTab(u"Main");
  Open(u"Security");
  Press(Key::kEnd, Key::kEnter);
  EXPECT_EQ(RowText(u"Password Set"), u"Password Set | Yes");
}

TEST_F(DialogsTest, ASickControllerIsListedUnderItsDriverAndReconnectedOnRequest) {
  static efi::DriverHealthProtocol health{[](auto, Handle, Handle child, efi::HealthStatus* state, auto...) EFIAPI {
    *state = efi::HealthStatus::kReconnectRequired;
    // The controller itself, asked about without a child, needs a reconnect. Children are answered
    // as unsupported.
    return child ? Status::kUnsupported : Status::kSuccess;
  }};
  ASSERT_OK(InstallProtocol(health));
  EnterSetup();
  OpenTab(u"Advanced");
  Open(u"Driver Health");
  Press(Key::kDown);
  EXPECT_THAT(FocusedRow(), HasText(u"     Reconnect Required"));
  // Counted just before the confirmation, so the connections made while setup started are left out
  // of the difference.
  const size_t connections = handles.connections().size();
  Press(Key::kEnter, Key::kDown, Key::kEnter);
  Screenshot("driver_health");
  Press(Key::kEnter);
  EXPECT_EQ(handles.connections().size(), connections + 2);
}

}  // namespace
}  // namespace zorv::test
