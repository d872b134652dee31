/*
 * Settles who may boot or open setup and keeps the answer in State().accessLevel. The boot and
 * setup checks do nothing once a level is known; otherwise DemandPassword gets one from the
 * add-on, where there is one, or from PromptPassword, and a level still unknown after that stops
 * the system. Stored passwords are read through ReadPasswordVariable, so that an edit copy of the
 * right size counts before the stored variable.
 */
#include "post/security/passwords.h"

#include "base/byte_reader.h"
#include "base/cpu.h"
#include "base/event.h"
#include "base/secret.h"
#include "engine/hooks.h"
#include "engine/variables/cache.h"
#include "engine/variables/stores.h"
#include "post/console.h"
#include "post/post_add_on.h"
#include "post/progress_codes.h"
#include "post/security/password_box.h"
#include "strings/common.h"
#include "strings/post.h"
#include "textui/keys.h"
#include "uefi/board/password_policy.h"

namespace zorv::post {
namespace {

using engine::AccessLevel;
using engine::State;

// One byte, written by SetSystemAccess: 1 for the user, 0 for the administrator.
constexpr VariableName kSystemAccessVariable{u"SystemAccess", "E770BB69-BCB4-4D04-9E97-23FF9456FEAC"_guid};
constexpr VariableName kCheckUserPasswordVariable{u"CheckUserPSW", "EF08280A-BC68-491B-AB3B-592562DAE583"_guid};

constexpr Guid kPromptOpensEvent = "073E7E01-2611-4E85-B896-A3B6767CBA00"_guid;
constexpr Guid kAdministratorAdmittedEvent = "541D5A75-95EE-43C7-9E5D-2394DC486249"_guid;
constexpr Guid kUserAdmittedEvent = "AB1404CA-4801-4208-98BF-30D521DAD4D3"_guid;
constexpr Guid kAdmissionRefusedEvent = "D69240C0-DD40-4F2D-9863-4848DA6E615F"_guid;
constexpr Guid kPromptClosedEvent = "B9B038B0-E2B6-4AAB-9435-4165ECFED032"_guid;

constexpr size_t kTries = 3;

bool IsSet(const StoredPassword& password) { return password != StoredPassword{}; }

// A field that still needs a salt kept elsewhere is stored again, with its own, while the typed text is at hand: after
// that no program that changes or deletes the other salt can lock it.
void StoreInCurrentForm(size_t offset, TextView typed) {
  Buffer stored = engine::ReadEngineVariable(engine::slot::kPasswords).valueOr({});
  // The whole variable is read and written back, so that the other password and the quiet boot
  // byte keep their values. One of another size has no field at this offset to rely on and is left
  // alone.
  if (stored.size() != sizeof(PasswordVariable)) return;
  // Encoding needs a zero-padded field of full length. The text must have at most
  // kMaxPasswordLength characters, as the copy below has no limit of its own.
  SecretText field(kMaxPasswordLength);
  std::copy(typed.begin(), typed.end(), field.begin());
  engine::Hooks().encodePassword(field);
  // A field is 20 characters of 2 bytes, so offset 40, the administrator's, replaces bytes 40 to
  // 79 and leaves quietBoot at 80.
  CopyBytes(MutableByteSpan{stored}.subspan(offset), ElementBytes(field));
  IgnoreError(engine::StoreEngineVariable(engine::slot::kPasswords, stored));
}

// The administrator's field is tried first, so a text that opens both gives the higher level. A
// variable that cannot be read counts as all zero, which nothing opens.
AccessLevel Authenticate(TextView typed) {
  const PasswordVariable stored = ReadPasswordVariable().valueOr({});
  const auto opens = [typed](const StoredPassword& field, size_t offset) {
    // An unset field must be turned away before matching: no entry, not even an empty one, may
    // open a password that does not exist.
    if (!IsSet(field)) return false;
    const StoredPasswordMatch match = MatchStoredPassword(typed, field);
    if (match == StoredPasswordMatch::kOlder) StoreInCurrentForm(offset, typed);
    return match != StoredPasswordMatch::kNone;
  };
  if (opens(stored.administrator, offsetof(PasswordVariable, administrator))) return AccessLevel::kAdministrator;
  if (!opens(stored.user, offsetof(PasswordVariable, user))) return AccessLevel::kUnknown;
  // Where there is no administrator, the user is one.
  return IsSet(stored.administrator) ? AccessLevel::kUser : AccessLevel::kAdministrator;
}

// The entry lives only in this frame: nothing of it is left while "Invalid Password" waits, which may be for good.
[[gnu::noinline]] Result<AccessLevel> TryPassword(textui::CellPosition field) {
  const Result<Secret> entry = ReadPasswordEntry(kMaxPasswordLength, field);
  // Escape is passed on as a failure and costs no try. Any other failure to read becomes kUnknown
  // and counts as a wrong entry.
  if (entry.status() == Status::kAborted) return Status::kAborted;
  return entry ? Authenticate(entry->view()) : AccessLevel::kUnknown;
}

// Escape only empties the field.
AccessLevel AskUpToThreeTimes() {
  // The box is made wide enough for the error message too, which appears in the same place as the
  // entry.
  const int width = std::max<int>(kMaxPasswordLength, PasswordMessageWidth(str::kInvalidPassword));
  const textui::CellPosition field = OpenPasswordBox(str::kEnterPassword, width);
  // There is no step in the loop header because only a wrong password uses up a try; an aborted
  // entry goes round again with the count unchanged.
  for (size_t tries = kTries; tries > 0;) {
    const Result<AccessLevel> tried = TryPassword(field);
    // Relies on TryPassword staying out of line: its frame is gone by now and lies below this one.
    WipeStackBelow();
    if (!tried) continue;
    const AccessLevel level = *tried;
    if (level != AccessLevel::kUnknown) return level;
    --tries;
    // The first two wrong entries leave 2 and 1 tries and wait for Enter; the third leaves 0 and
    // returns without waiting.
    ShowPasswordMessage(width, str::kInvalidPassword, field, tries > 0 ? MessageWait::kForEnter : MessageWait::kNone);
  }
  return AccessLevel::kUnknown;
}

// Listeners get the events in a fixed order: prompt opens, then admitted or refused, then prompt
// closed.
AccessLevel PromptPassword() {
  EfiLibNamedEventSignal(kPromptOpensEvent);
  ReportProgress(ProgressCode::kVerifyingPassword);
  // A setup key that is waiting still counts.
  engine::Hooks().postKeyCheck();
  ResetConsoleInput();
  const textui::SavedScreen saved = textui::SaveScreen();

  const AccessLevel level = AskUpToThreeTimes();
  if (level == AccessLevel::kUnknown) {
    EfiLibNamedEventSignal(kAdmissionRefusedEvent);
    ReportError(ErrorCode::kInvalidPassword);
  } else {
    textui::ClearScreen();
    textui::FlushScreen();
    // The level is set before the event goes out, so that a listener can already read it from
    // State().
    IgnoreError(SetSystemAccess(level));
    EfiLibNamedEventSignal(level == AccessLevel::kUser ? kUserAdmittedEvent : kAdministratorAdmittedEvent);
  }
  EfiLibNamedEventSignal(kPromptClosedEvent);
  textui::CopyToActiveScreen(saved);
  return level;
}

// The keys are still read, and ignored: the platform's own reset keys work only while somebody reads them. Polled, as
// the prompt may run in a notification.
[[noreturn]] void StopTheSystem() {
  for (;; cpu::Pause()) IgnoreError(textui::ReadKey());
}

// Returns only to someone who knows a password.
void DemandPassword(efi::PasswordCheckKind kind) {
  // The add-on gets a pointer to this copy, so whatever it does to the count ends with the call.
  size_t tries = kTries;
  const efi::PostAddOnProtocol* addOn = ConnectPostAddOn();
  State().accessLevel = addOn ? AccessLevel{addOn->CheckPassword(kind, &tries, nullptr)} : PromptPassword();
  WipeStackBelow();
  if (State().accessLevel == AccessLevel::kUnknown) StopTheSystem();
}

}  // namespace

Result<PasswordVariable> ReadPasswordVariable() {
  const ByteSpan edited = engine::EditCache()[engine::slot::kPasswords];
  // An edit copy of any other size, an empty one included, falls through to the stored variable.
  if (edited.size() == sizeof(PasswordVariable)) return ReadAt<PasswordVariable>(edited);
  const Buffer stored = TRY(engine::ReadEngineVariable(engine::slot::kPasswords));
  if (stored.size() != sizeof(PasswordVariable)) return Status::kBadBufferSize;
  return ReadAt<PasswordVariable>(stored);
}

// Reads the single byte at offset 80 straight from the variable, past the edit copy. A failed read
// gives 0.
QuietBoot ReadQuietBoot() {
  return QuietBoot{GetVariableByte(kPasswordVariable, offsetof(PasswordVariable, quietBoot)).valueOr(0)};
}

InstalledPasswords GetPasswordsInstalled() {
  const PasswordVariable stored = ReadPasswordVariable().valueOr({});
  return {IsSet(stored.user), IsSet(stored.administrator)};
}

// The waiver needs a policy with skipPassword set, askAnyway other than 1 and a CheckUserPSW that
// is 0 or unreadable. With skipPassword 1, askAnyway 0 and CheckUserPSW 1 the password is still
// asked for.
bool CheckUserPasswordAtPost() {
  const efi::PasswordPolicyProtocol* policy = Post().passwordPolicy;
  const bool waived = policy && policy->skipPassword != 0 && policy->askAnyway != 1 &&
                      GetVariableAs<uint8_t>(kCheckUserPasswordVariable).valueOr(0) == 0;
  return !waived && CheckPasswordAtBoot();
}

// Only a user password makes boot ask, though the administrator's opens the prompt as well. An
// administrator password alone waits for setup.
bool CheckPasswordAtBoot() {
  if (State().accessLevel != AccessLevel::kUnknown || !GetPasswordsInstalled().user) return false;
  DemandPassword(efi::PasswordCheckKind::kBoot);
  return true;
}

// A level gained at boot is kept, so someone admitted as user enters setup as user without a
// second prompt. With no administrator password, whoever arrives here first becomes administrator.
void CheckPasswordAtSetupEntry() {
  if (State().accessLevel != AccessLevel::kUnknown) return;
  if (!GetPasswordsInstalled().administrator) return IgnoreError(SetSystemAccess(AccessLevel::kAdministrator));
  DemandPassword(efi::PasswordCheckKind::kSetup);
}

// The level in State() changes first and stays even if the write fails. kUnknown leaves the
// variable as it was. Without the non-volatile attribute the variable does not outlast a reset.
Status SetSystemAccess(AccessLevel level) {
  State().accessLevel = level;
  if (level == AccessLevel::kUnknown) return Status::kSuccess;
  const uint8_t restricted = level == AccessLevel::kUser;
  return SetVariable(kSystemAccessVariable, efi::kVariableBootService, BytesOf(restricted));
}

}  // namespace zorv::post
