#include <numeric>

#include "engine/state.h"
#include "post/security/passwords.h"
#include "tests/post/post_test.h"
#include "uefi/board/password_policy.h"

namespace zorv::test {
namespace {

constexpr size_t kUser = 0, kAdministrator = 40;

Bytes StoredForm(Text password) {
  password.resize(post::kMaxPasswordLength);
  post::EncodePasswordDefault(password);
  return ToBytes(ElementBytes(password));
}

class PasswordTest : public PostTest {
 protected:
  PasswordTest() { AddOption(0, u"OS"); }

  void SetPassword(size_t field, const Text& password) { PatchVariable(u"QELVSKSetup", field, StoredForm(password)); }

  void SetBothPasswords() {
    SetPassword(kUser, u"guest");
    SetPassword(kAdministrator, u"Secret 1");
  }

  void Enter(TextView password) {
    Type(password);
    Press(Key::kEnter);
  }
};

constexpr VariableName kBoardSaltVariable{u"QELVSKSalt", "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid};

// Python: hashlib.pbkdf2_hmac("sha256", "ABC".encode("utf-16-le").ljust(40, b"\0"), bytes(range(16)), 10000, 40),
// with the character 0 made 1: "abc" stored with a board's salt of 0, 1, ... 15, before fields carried their own.
const Bytes kStoredWithBoardSalt = {0x14, 0xDE, 0x06, 0x5D, 0x4A, 0x00, 0x09, 0x10, 0x3C, 0xD2, 0xA8, 0x1B, 0x0C, 0xE9,
                                    0xB6, 0x63, 0xDE, 0x2D, 0x37, 0x03, 0xA2, 0xB7, 0x91, 0x23, 0xB2, 0xDD, 0x88, 0xC9,
                                    0xF0, 0xF2, 0x70, 0x01, 0xA9, 0x22, 0x1D, 0x23, 0xBA, 0x3F, 0x16, 0x0E};

Bytes BoardSalt() {
  Bytes salt(16);
  std::iota(salt.begin(), salt.end(), 0);
  return salt;
}

TEST_F(PasswordTest, EachStoredFormHasItsOwnSaltAndNeedsNothingElse) {
  const Bytes first = StoredForm(u"abC"), second = StoredForm(u"abC");
  EXPECT_NE(first, second) << "equal passwords look different";
  EXPECT_FALSE(variables.Find(u"QELVSKSalt"));
  for (const Bytes& stored : {first, second}) {
    EXPECT_TRUE(post::MatchesStoredPassword(u"abc", stored));
    EXPECT_FALSE(post::MatchesStoredPassword(u"abd", stored));
    const std::span characters{reinterpret_cast<const char16_t*>(stored.data()), stored.size() / 2};
    EXPECT_THAT(characters, Not(Contains(0))) << "forms read the field as a text";
  }
}

TEST_F(PasswordTest, ADeletedOrChangedBoardSaltLocksNobodyOut) {
  SetBothPasswords();
  for (const std::function<void()>& meddle : std::initializer_list<std::function<void()>>{
           [&] { variables.Remove(kBoardSaltVariable); },
           [&] { variables.Put(kBoardSaltVariable, Bytes(16, 0x5A), efi::kVariableNvBs); }}) {
    InOneBoot([&] {
      meddle();
      PowerOn();
      Enter(u"secret 1");
      EXPECT_EQ(engine::State().accessLevel, engine::AccessLevel::kAdministrator);
    });
  }
}

TEST_F(PasswordTest, APasswordStoredWithTheBoardsSaltOpensAndIsStoredAgainWithItsOwn) {
  variables.Put(kBoardSaltVariable, BoardSalt(), efi::kVariableNvBs);
  PatchVariable(u"QELVSKSetup", kUser, kStoredWithBoardSalt);
  SetPassword(kAdministrator, u"boss");
  PowerOn();
  Enter(u"abc");
  EXPECT_EQ(engine::State().accessLevel, engine::AccessLevel::kUser);
  const Bytes restored = ToBytes(Clip(ByteSpan{variables.ValueOf(u"QELVSKSetup")}, kUser, 40));
  EXPECT_NE(restored, kStoredWithBoardSalt);
  variables.Remove(kBoardSaltVariable);
  EXPECT_TRUE(post::MatchesStoredPassword(u"abc", restored)) << "the board's salt is no longer needed";
  EXPECT_FALSE(post::MatchesStoredPassword(u"abc", kStoredWithBoardSalt));
}

TEST_F(PasswordTest, APasswordStoredWithTheSharedSaltStillOpens) {
  // Python: hashlib.pbkdf2_hmac("sha256", "ABC".encode("utf-16-le").ljust(40, b"\0"), b"ZORV Setup password", 10000,
  // 40)
  const Bytes shared = {0x2D, 0x95, 0x7E, 0x6B, 0x58, 0xCF, 0xDA, 0xB5, 0x92, 0x49, 0xB6, 0xAE, 0x2D, 0x6E,
                        0x46, 0x25, 0x9C, 0xB7, 0xAC, 0x87, 0x91, 0xD5, 0x01, 0x5A, 0xC5, 0x3F, 0x7D, 0x9E,
                        0x8B, 0xF2, 0xD5, 0x14, 0x6D, 0x06, 0x08, 0x45, 0xBE, 0x19, 0x1B, 0xD2};
  PatchVariable(u"QELVSKSetup", kUser, shared);
  SetPassword(kAdministrator, u"boss");
  PowerOn();
  Enter(u"abc");
  EXPECT_EQ(engine::State().accessLevel, engine::AccessLevel::kUser);
  EXPECT_FALSE(post::MatchesStoredPassword(u"abd", shared));
}

TEST_F(PasswordTest, TheUserPasswordBootsButKeepsSetupShut) {
  SetBothPasswords();
  PowerOn();
  Type(u"GUESTx");
  Press(Key::kBackspace);
  EXPECT_THAT(console.Contents(), AllOf(HasText(u"Enter Password"), HasText(u" ***** "), Not(HasText(u"GUEST"))));
  Press(Key::kEnter);
  EXPECT_THAT(variables.ValueOf(u"SystemAccess"), ElementsAre(1));
  EXPECT_FALSE(pool.Holds(ElementBytes(TextView{u"GUEST"})));

  keyboard.Queue(Key::kDelete);
  ASSERT_TRUE(processor.RunUntil([this] { return started.size() > 1; }));
  EXPECT_EQ(setupRuns, 0);
}

TEST_F(PasswordTest, AUserBootsEvenWhenTheRuleWantsSetup) {
  SetBothPasswords();
  post::WriteBootFlow(post::BootFlow::kNoBootDevice);
  SetTimeout(0);
  PowerOn();
  Type(u"guest");
  keyboard.Queue(Key::kEnter);
  EXPECT_TRUE(processor.RunUntil([this] { return !started.empty(); }));
}

TEST_F(PasswordTest, AUserWithNothingToBootWaitsForAKeyBeforeTryingAgain) {
  const auto& codes = statusLog.codes();
  SetBothPasswords();
  imageResult = Status::kLoadError;
  PowerOn();
  Enter(u"guest");
  processor.RunFor(1s);
  EXPECT_THAT(started, SizeIs(1));
  EXPECT_THAT(console.Contents(), HasText(u"No option to boot to."));
  const size_t afterOneRound = codes.size();
  processor.RunFor(10s);
  EXPECT_EQ(codes.size(), afterOneRound) << "nothing is tried or logged while it waits";

  Press(Key::kEnter);
  processor.RunFor(1s);
  EXPECT_THAT(started, SizeIs(2));
  EXPECT_LE(codes.size(), afterOneRound + 2) << "a round tells of its start and its failure";
  EXPECT_EQ(setupRuns, 0);
}

TEST_F(PasswordTest, KeysPressedWhileNothingBootsDoNotAnswerTheWaitThatFollows) {
  const auto& codes = statusLog.codes();
  SetBothPasswords();
  imageResult = Status::kLoadError;
  PowerOn();
  Enter(u"guest");
  const size_t afterLogin = codes.size();
  // The first asks for the boot menu, which a user does not get. The key check reads nothing more while that request
  // is pending, so the others wait unread while the option is tried.
  whileStarting = [this] {
    if (started.size() > 1) return;
    keyboard.Queue(Key::kF8);
    keyboard.Queue(Key::kF8);
  };
  keyboard.Queue(Key::kF8);
  processor.RunFor(60s);
  EXPECT_THAT(started, SizeIs(1));
  EXPECT_LE(codes.size(), afterLogin + 2);
  EXPECT_THAT(console.Contents(), HasText(u"No option to boot to."));

  Press(Key::kEnter);
  processor.RunFor(1s);
  EXPECT_THAT(started, SizeIs(2)) << "the next key starts one more round";
}

TEST_F(PasswordTest, TheAdministratorIsAskedOnlyOnce) {
  SetBothPasswords();
  PowerOn();
  Enter(u"secret 1");
  EXPECT_THAT(variables.ValueOf(u"SystemAccess"), ElementsAre(0));
  Press(Key::kDelete);
  EXPECT_TRUE(RunUntilSetup());
}

TEST_F(PasswordTest, ThreeWrongEntriesStopTheSystemAndEscapeCostsNone) {
  SetBothPasswords();
  PowerOn();
  for (const std::string_view wrong : {"", "gues"}) {
    Type(u"guest");
    Press(Key::kEscape, Key::kEscape);
    Enter(Widen(wrong));
    EXPECT_THAT(console.Contents(), HasText(u"Invalid Password"));
    // Someone may leave the board at the message for good.
    EXPECT_TRUE(wrong.empty() || !MemoryHolds(wrong)) << wrong << " is left while the message waits";
    Press(Key::kEnter);
    EXPECT_THAT(console.Contents(), Not(HasText(u"Invalid")));
  }
  EXPECT_EQ(processor.state(), State::kRunning);
  Enter(u"guest1");
  EXPECT_EQ(processor.RunToEnd(10s), State::kRunning);
  EXPECT_THAT(console.Contents(), HasText(u"Invalid Password"));
  EXPECT_TRUE(WasReported(0x80000002, 0x03051001));
  for (const std::string_view typed : {"guest", "gues", "guest1"}) {
    EXPECT_FALSE(MemoryHolds(typed)) << typed << " is left while the system waits";
  }

  // Still reading keys, so that the platform's reset keys work, but no key opens anything.
  keyboard.Script(u"guest\r");
  keyboard.Script({Key::kDelete, Key::kF8});
  EXPECT_EQ(processor.RunToEnd(10s), State::kRunning);
  EXPECT_TRUE(keyboard.allRead());
  EXPECT_THAT(started, IsEmpty());
  EXPECT_FALSE(inSetup);
  EXPECT_EQ(engine::State().accessLevel, engine::AccessLevel::kUnknown);
}

TEST_F(PasswordTest, AnAdministratorPasswordAloneGuardsOnlySetup) {
  SetPassword(kAdministrator, u"12345678901234567890");
  PowerOn();
  processor.RunFor(2s);
  EXPECT_THAT(started, SizeIs(1));
  Enter(u"");
  Press(Key::kEnter);
  EXPECT_FALSE(inSetup) << "an empty entry does not match the empty user field";
  Enter(u"12345678901234567890 and more");
  EXPECT_TRUE(RunUntilSetup());
}

TEST_F(PasswordTest, AUserPasswordAloneGivesFullAccessButNoBootMenu) {
  PatchVariable(u"QELVSKSetup", kUser, BytesOf(u"ABC"));
  PowerOn();
  Enter(u"abc");
  EXPECT_EQ(engine::State().accessLevel, engine::AccessLevel::kAdministrator);
  Press(Key::kF8);
  EXPECT_THAT(started, SizeIs(1));
}

TEST_F(PasswordTest, ThePolicyAndADamagedVariableWaiveTheBootPassword) {
  const VariableName insist{u"CheckUserPSW", "EF08280A-BC68-491B-AB3B-592562DAE583"_guid};
  const auto expectPrompt = [this](bool expected, const std::function<void()>& arrange) {
    InOneBoot([&] {
      arrange();
      ShowPostScreen();
      EXPECT_EQ(console.Contents().find(u"Enter Password") != Text::npos, expected);
    });
  };
  SetBothPasswords();
  efi::PasswordPolicyProtocol& policy = Install(efi::PasswordPolicyProtocol{.skipPassword = 1});
  expectPrompt(false, [] {});
  expectPrompt(true, [&] { policy.askAnyway = 1; });
  expectPrompt(true, [&] { variables.Put(insist, Bytes{1}); });
  expectPrompt(false, [&] { variables.Put(post::kPasswordVariable, Bytes(80, 1)); });
}

}  // namespace
}  // namespace zorv::test
