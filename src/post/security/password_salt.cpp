#include "post/security/password_salt.h"

#include "base/cpu.h"
#include "base/firmware.h"
#include "base/protocols.h"
#include "base/sha256.h"
#include "base/variables.h"
#include "uefi/rng.h"

namespace zorv::post {
namespace {

// Where fields stored before they carried their own salt find theirs. Nothing writes it any more.
constexpr VariableName kSaltVariable{u"QELVSKSalt", "C811FA38-42C8-4579-A9BB-60E94EDDFB34"_guid};

}  // namespace

// The platform's generator where there is one, mixed with what differs from board to board and moment to moment.
PasswordSalt NewPasswordSalt() {
  std::array<uint8_t, 32> random{};
  if (auto* rng = LocateProtocol<efi::RngProtocol>())
    IgnoreError(rng->GetRng(rng, nullptr, random.size(), random.data()));
  const uint64_t ticks = cpu::ReadTimeStamp();
  efi::Time now{};
  IgnoreError(Runtime().GetTime(&now, nullptr));
  const efi::Sha256Digest digest = Sha256({random, BytesOf(ticks), BytesOf(now)});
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
