// What someone who knows only the user password can do outside the forms.
#include "base/protocols.h"
#include "board/drivers/setup/factory_settings.h"
#include "engine/peers.h"
#include "engine/questions/questions.h"
#include "engine/state.h"
#include "tests/support/gui/boot_options_test.h"
#include "uefi/board/password_policy.h"

namespace zorv::test {
namespace {

class UserAccessTest : public BootOptionsTest {
 protected:
  // A board that starts without asking leaves the question to setup, which takes either password.
  void EnterSetupAsUser() {
    constexpr size_t kPasswordSize = 40;
    // The factory settings create the variable that is looked up next. Without them Find would
    // have nothing to copy from.
    ASSERT_OK(board::StoreFactorySettings());
    sim::VariableStore::Variable stored = *variables.Find(u"QELVSKSetup");
    CopyBytes(stored.value, *engine::EncodePasswordCopy(u"USER", kPasswordSize));
    CopyBytes(Clip(MutableByteSpan{stored.value}, kPasswordSize), *engine::EncodePasswordCopy(u"BOSS", kPasswordSize));
    variables.Put({stored.name.c_str(), stored.vendor}, stored.value, stored.attributes);
    // This must come before PowerOn so that the start finds the policy. The protocol is a member
    // because it has to outlive this method.
    ASSERT_OK(InstallProtocol(policy));

    PowerOn();
    Settle(100ms);
    Press(Key::kDelete);
    Settle();
    // Typed in lower case, this matches a copy stored in upper case.
    Type(u"user");
    Press(Key::kEnter);
    WaitForSetup();
    // A failed assertion leaves only this method, not the test that called it. Entering with the
    // other password would make the tests below check the wrong rights.
    ASSERT_EQ(engine::State().accessLevel, engine::AccessLevel::kUser);
  }

  // Whatever opened would hide this text.
  static void ExpectStillOn(TextView text) { EXPECT_THAT(VisibleTexts(), Contains(text)); }

  efi::PasswordPolicyProtocol policy{.skipPassword = 1};
};

TEST_F(UserAccessTest, NoPageOrKeyChangesWhatTheFormsGrayOut) {
  const Spot kClock{60, 60}, kClockIcon{179, 52}, kNextArrow{949, 280}, kGauge{944, 215};
  EnterSetupAsUser();
  // Taken before any input, this is compared byte for byte after the save at the end, so a change
  // that never showed on the screen is caught too.
  const Bytes setup = variables.ValueOf(u"Setup");
  Screenshot("qx_user");
  for (const Spot spot : {kClock, kClockIcon, kNextArrow, kGauge, Spot{u"Normal"}, Spot{u"Disabled"},
                          Spot{u"WFan Control"}, Spot{u"Default(F5)"}}) {
    mouse.Click(spot);
    ExpectStillOn(u"Normal");
    EXPECT_THAT(VisibleTexts(), Not(Contains(u"Profile#1")));
  }
  mouse.Drag(u"Gamma", u"Alpha");
  for (int i = 0; i < 8; ++i) Press(Key::kDown, u'-');
  Press(Key::kF5, Key::kF6);
  ExpectStillOn(u"Normal");

  // F7 leaves for the advanced mode, where the same two keys and the fan button are tried again.
  Press(Key::kF7, Key::kF5, Key::kF6);
  mouse.Click(u"Wfan Control(F6)");
  Screenshot("advanced_user");
  ExpectStillOn(u"Access Level");
  SaveAndReset();
  EXPECT_EQ(variables.ValueOf(u"Setup"), setup);
  EXPECT_THAT(StoredBootOrder(), ElementsAre(1, 2, 3));
}

TEST_F(UserAccessTest, QxModeOpensNoBootMenuButTheLanguageStillChanges) {
  EnterSetupAsUser();
  Press(Key::kF8);
  mouse.Click(u"Boot Menu(F8)");
  // Contains compares whole texts, so the button's own label, with its key in brackets, does not
  // count.
  EXPECT_THAT(VisibleTexts(), Not(Contains(u"Boot Menu")));
  EXPECT_THAT(started, IsEmpty());

  // The language is no setting of the board.
  mouse.Click(u"English");
  ChooseInList(u"Deutsch");
  // The variable is written as soon as the language is chosen, without a save.
  EXPECT_THAT(AsciiFromBytes(variables.ValueOf(u"PlatformLang")), testing::StartsWith("de-DE"));
}

TEST_F(UserAccessTest, TheFrontPageOffersNeitherTheShellNorTheBootOrder) {
  EnterSetupAsUser();
  FromAnotherDriver([] { engine::State().frontEnd->GoToParentPage(); });
  Press(Key::kEnter);
  Screenshot("front_user");
  mouse.Click(u"Boot Priority");
  // The walk to the right must end on this entry, though the click before it aimed at Boot
  // Priority.
  Press(Key::kRight, Key::kRight);
  EXPECT_EQ(FocusedText(), u"Boot Menu");
}

}  // namespace
}  // namespace zorv::test
