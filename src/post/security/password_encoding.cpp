// The stored form of a password. The variable can be read by the operating system, so it must not give the text away.
#include <bearssl.h>

#include "base/secret.h"
#include "post/security/password_salt.h"
#include "post/security/passwords.h"
#include "settings/post.h"
#include "uefi/hash.h"

namespace zorv::post {
namespace {

// Fields stored before each board had a salt of its own have this one. They still open the board, as do those stored
// later but before each field carried its salt, with the board's salt.
ByteSpan SharedSalt() { return ElementBytes(std::string_view{settings::kPasswordSalt}); }

// PBKDF2 with HMAC-SHA-256 (RFC 8018).
class KeyDerivation {
 public:
  KeyDerivation(ByteSpan password, ByteSpan salt) : salt_(salt) {
    br_hmac_key_init(&key_, &br_sha256_vtable, password.data(), password.size());
  }
  KeyDerivation(const KeyDerivation&) = delete;
  ~KeyDerivation() {
    Wipe(MutableBytesOf(key_));
    Wipe(MutableBytesOf(hmac_));
  }

  void Fill(MutableByteSpan out) {
    for (uint32_t block = 1; !out.empty(); ++block) out = out.subspan(CopyBytes(out, Block(block)));
  }

 private:
  efi::Sha256Digest Block(uint32_t number) {
    efi::Sha256Digest link = Hmac(salt_, BytesOf(__builtin_bswap32(number)));
    efi::Sha256Digest sum = link;
    for (uint32_t round = 1; round < settings::kPasswordRounds; ++round) {
      link = Hmac(link);
      for (size_t i = 0; i < sum.size(); ++i) sum[i] ^= link[i];
    }
    return sum;
  }

  efi::Sha256Digest Hmac(ByteSpan message, ByteSpan suffix = {}) {
    efi::Sha256Digest digest;
    br_hmac_init(&hmac_, &key_, 0);
    br_hmac_update(&hmac_, message.data(), message.size());
    if (!suffix.empty()) br_hmac_update(&hmac_, suffix.data(), suffix.size());
    br_hmac_out(&hmac_, digest.data());
    return digest;
  }

  ByteSpan salt_;
  br_hmac_key_context key_;
  br_hmac_context hmac_;
};

// A field begins with its own salt, made afresh each time a password is stored. The salt changes only with the field,
// in the same write, so nothing else that a program could delete or change decides whether a password opens.
constexpr size_t kFieldSaltSize = sizeof(PasswordSalt);

void UpperCaseAscii(std::span<char16_t> text) { std::transform(text.begin(), text.end(), text.begin(), AsciiUpper); }

// Forms read the field as a text, which a 0 would end.
void AvoidZeros(std::span<char16_t> field) { std::replace(field.begin(), field.end(), char16_t{0}, char16_t{1}); }

MutableByteSpan BytesOfCharacters(std::span<char16_t> characters) {
  return {reinterpret_cast<uint8_t*>(characters.data()), characters.size_bytes()};
}

void HashInto(std::span<const char16_t> upperCased, ByteSpan salt, std::span<char16_t> out) {
  KeyDerivation{ElementBytes(upperCased), salt}.Fill(BytesOfCharacters(out));
  AvoidZeros(out);
}

// A field stored before fields carried their salt: the whole field is the hash.
void EncodeWithSalt(std::span<char16_t> field, ByteSpan salt) {
  UpperCaseAscii(field);
  SecretText text(field.begin(), field.end());
  HashInto(text, salt, field);
}

size_t FieldSaltSize(size_t fieldBytes) { return std::min(kFieldSaltSize, fieldBytes / 2 & ~size_t{1}); }

bool MatchesOwnSalt(std::span<const char16_t> upperCased, ByteSpan stored) {
  const size_t saltSize = FieldSaltSize(stored.size());
  SecretText hash((stored.size() - saltSize) / sizeof(char16_t));
  HashInto(upperCased, stored.first(saltSize), hash);
  return SameBytes(ElementBytes(hash), stored.subspan(saltSize));
}

bool MatchesOldSalt(std::span<const char16_t> upperCased, ByteSpan stored, ByteSpan salt) {
  SecretText hash(upperCased.begin(), upperCased.end());
  EncodeWithSalt(hash, salt);
  return SameBytes(ElementBytes(hash), stored);
}

}  // namespace

void EncodePasswordDefault(std::span<char16_t> field) {
  UpperCaseAscii(field);
  const SecretText text(field.begin(), field.end());
  const std::span<char16_t> salt = field.first(FieldSaltSize(field.size_bytes()) / sizeof(char16_t));
  CopyBytes(BytesOfCharacters(salt), NewPasswordSalt());
  AvoidZeros(salt);
  HashInto(text, ElementBytes(salt), field.subspan(salt.size()));
}

StoredPasswordMatch MatchStoredPassword(TextView typed, ByteSpan stored) {
  SecretText plain(stored.size() / sizeof(char16_t));
  if (typed.size() > plain.size()) return StoredPasswordMatch::kNone;
  std::copy(typed.begin(), typed.end(), plain.begin());
  UpperCaseAscii(plain);
  if (SameBytes(ElementBytes(plain), stored)) return StoredPasswordMatch::kPlain;
  if (MatchesOwnSalt(plain, stored)) return StoredPasswordMatch::kCurrent;
  if (const std::optional<PasswordSalt> board = StoredPasswordSalt(); board && MatchesOldSalt(plain, stored, *board)) {
    return StoredPasswordMatch::kOlder;
  }
  // A board with an encoder of its own brings its own match through the hook.
  return MatchesOldSalt(plain, stored, SharedSalt()) ? StoredPasswordMatch::kOlder : StoredPasswordMatch::kNone;
}

bool MatchesStoredPassword(TextView typed, ByteSpan stored) {
  return MatchStoredPassword(typed, stored) != StoredPasswordMatch::kNone;
}

}  // namespace zorv::post
