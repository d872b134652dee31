// The stored form of a password. The variable can be read by the operating system, so it must not give the text away.
#include <bearssl.h>

#include "base/secret.h"
#include "engine/hooks.h"
#include "post/security/password_salt.h"
#include "post/security/passwords.h"
#include "settings/post.h"

namespace zorv::post {
namespace {

using Digest = std::array<uint8_t, br_sha256_SIZE>;

// Fields stored before each board had a salt of its own have this one. They still open the board.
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
  Digest Block(uint32_t number) {
    Digest link = Hmac(salt_, BytesOf(__builtin_bswap32(number)));
    Digest sum = link;
    for (uint32_t round = 1; round < settings::kPasswordRounds; ++round) {
      link = Hmac(link);
      for (size_t i = 0; i < sum.size(); ++i) sum[i] ^= link[i];
    }
    return sum;
  }

  Digest Hmac(ByteSpan message, ByteSpan suffix = {}) {
    Digest digest;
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

using PasswordField = std::vector<char16_t, WipingAllocator<char16_t>>;

void UpperCaseAscii(std::span<char16_t> text) { std::transform(text.begin(), text.end(), text.begin(), AsciiUpper); }

void EncodeWithSalt(std::span<char16_t> field, ByteSpan salt) {
  UpperCaseAscii(field);
  KeyDerivation{ElementBytes(field), salt}.Fill({reinterpret_cast<uint8_t*>(field.data()), field.size_bytes()});
  // Forms read the field as a text, which a 0 would end.
  std::replace(field.begin(), field.end(), char16_t{0}, char16_t{1});
}

}  // namespace

void EncodePasswordDefault(std::span<char16_t> field) {
  // Without a salt that will still be there at the next start, the shared one keeps the password usable.
  const std::optional<PasswordSalt> salt = BoardPasswordSalt();
  EncodeWithSalt(field, salt ? ByteSpan{*salt} : SharedSalt());
}

bool MatchesStoredPassword(TextView typed, ByteSpan stored) {
  PasswordField plain(stored.size() / sizeof(char16_t));
  if (typed.size() > plain.size()) return false;
  std::copy(typed.begin(), typed.end(), plain.begin());
  PasswordField encoded = plain, shared = plain;
  UpperCaseAscii(plain);
  engine::Hooks().encodePassword(encoded);
  EncodeWithSalt(shared, SharedSalt());
  return SameBytes(ElementBytes(plain), stored) || SameBytes(ElementBytes(encoded), stored) ||
         SameBytes(ElementBytes(shared), stored);
}

}  // namespace zorv::post
