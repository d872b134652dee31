// The user password, asked for before anything boots, and the administrator password, asked for when setup opens.
// Three wrong entries stop the system.
#pragma once

#include <array>
#include <span>

#include "base/text.h"
#include "base/variables.h"
#include "engine/state.h"
#include "post/post_state.h"

namespace zorv::post {

inline constexpr VariableName kPasswordVariable{u"QELVSKSetup", "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid};
inline constexpr size_t kMaxPasswordLength = 20;

// All zero for no password.
using StoredPassword = std::array<uint8_t, kMaxPasswordLength * sizeof(char16_t)>;

struct PasswordVariable {
  StoredPassword user;
  StoredPassword administrator;
  QuietBoot quietBoot;
};
static_assert(sizeof(PasswordVariable) == 81);

// The edit copy, else the stored variable. One of any other size is no use: kBadBufferSize.
Result<PasswordVariable> ReadPasswordVariable();

// As stored.
QuietBoot ReadQuietBoot();

struct InstalledPasswords {
  bool user = false;
  bool administrator = false;
};

InstalledPasswords GetPasswordsInstalled();

// Turns a zero-padded password field into its stored form: a new salt, then the hash of the upper-cased field with it.
// The result holds no 0. It differs each time, so a typed password is checked with MatchesStoredPassword.
void EncodePasswordDefault(std::span<char16_t> field);

enum class StoredPasswordMatch {
  kNone,
  kCurrent,
  // Stored by a factory tool as the upper-case text itself.
  kPlain,
  // In a form that needs a salt from elsewhere; storing it again makes it independent of that.
  kOlder,
};
StoredPasswordMatch MatchStoredPassword(TextView typed, ByteSpan stored);
bool MatchesStoredPassword(TextView typed, ByteSpan stored);

// Both say whether the password was asked for; the first consults the board's policy.
bool CheckUserPasswordAtPost();
bool CheckPasswordAtBoot();
void CheckPasswordAtSetupEntry();

// Sets State().accessLevel and tells the forms.
Status SetSystemAccess(engine::AccessLevel level);

}  // namespace zorv::post
