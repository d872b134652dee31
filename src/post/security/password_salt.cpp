#include "post/security/password_salt.h"

#include <bearssl.h>

#include "base/cpu.h"
#include "base/firmware.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "uefi/rng.h"

namespace zorv::post {
namespace {

// Boot services only: the operating system, which can read the passwords' variable, cannot read this one.
constexpr VariableName kSaltVariable{u"QELVSKSalt", "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid};
constexpr uint32_t kSaltAttributes = efi::kVariableNvBs;

// The platform's generator where there is one, mixed with what differs from board to board and moment to moment.
PasswordSalt NewSalt() {
  br_sha256_context hash;
  br_sha256_init(&hash);
  const auto mix = [&hash](ByteSpan bytes) { br_sha256_update(&hash, bytes.data(), bytes.size()); };
  std::array<uint8_t, 32> random{};
  if (auto* rng = LocateProtocol<efi::RngProtocol>())
    IgnoreError(rng->GetRng(rng, nullptr, random.size(), random.data()));
  mix(random);
  const uint64_t ticks = cpu::ReadTimeStamp();
  mix(BytesOf(ticks));
  efi::Time now{};
  IgnoreError(Runtime().GetTime(&now, nullptr));
  mix(BytesOf(now));
  std::array<uint8_t, br_sha256_SIZE> digest;
  br_sha256_out(&hash, digest.data());
  PasswordSalt salt;
  CopyBytes(salt, digest);
  return salt;
}

}  // namespace

std::optional<PasswordSalt> StoredPasswordSalt() {
  const Result<Buffer> stored = GetVariableAlloc(kSaltVariable);
  if (!stored || stored->size() != sizeof(PasswordSalt)) return std::nullopt;
  PasswordSalt salt;
  CopyBytes(salt, *stored);
  return salt;
}

std::optional<PasswordSalt> BoardPasswordSalt() {
  if (const std::optional<PasswordSalt> stored = StoredPasswordSalt()) return stored;
  const PasswordSalt salt = NewSalt();
  if (IsError(SetVariable(kSaltVariable, kSaltAttributes, salt))) return std::nullopt;
  return StoredPasswordSalt() == salt ? std::optional{salt} : std::nullopt;
}

}  // namespace zorv::post
