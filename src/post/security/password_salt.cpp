#include "post/security/password_salt.h"

#include <bearssl.h>

#include "base/cpu.h"
#include "base/firmware.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "uefi/rng.h"

namespace zorv::post {
namespace {

// Where fields stored before they carried their own salt find theirs. Nothing writes it any more.
constexpr VariableName kSaltVariable{u"QELVSKSalt", "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid};

}  // namespace

// The platform's generator where there is one, mixed with what differs from board to board and moment to moment.
PasswordSalt NewPasswordSalt() {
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

std::optional<PasswordSalt> StoredPasswordSalt() {
  const Result<Buffer> stored = GetVariableAlloc(kSaltVariable);
  if (!stored || stored->size() != sizeof(PasswordSalt)) return std::nullopt;
  PasswordSalt salt;
  CopyBytes(salt, *stored);
  return salt;
}

}  // namespace zorv::post
