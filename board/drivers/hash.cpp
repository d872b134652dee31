#include "board/drivers/hash.h"

#include <bearssl.h>

#include "base/protocols.h"
#include "base/singleton.h"
#include "uefi/hash.h"

namespace zorv::board {
namespace {

struct HashDriver : efi::HashProtocol {
  br_sha256_context context;
};

Status EFIAPI GetHashSize(efi::HashProtocol*, const Guid* algorithm, size_t* size) {
  if (!algorithm || *algorithm != efi::kSha256Algorithm) return Status::kUnsupported;
  if (!size) return Status::kInvalidParameter;
  *size = sizeof(efi::Sha256Digest);
  return Status::kSuccess;
}

Status EFIAPI Hash(efi::HashProtocol* self, const Guid* algorithm, efi::Boolean extend, const uint8_t* message,
                   uint64_t size, efi::Sha256Digest** digest) {
  if (!algorithm || *algorithm != efi::kSha256Algorithm) return Status::kUnsupported;
  if (!message || !digest || !*digest) return Status::kInvalidParameter;
  br_sha256_context& context = static_cast<HashDriver*>(self)->context;
  if (!extend) br_sha256_init(&context);
  br_sha256_update(&context, message, size);
  br_sha256_out(&context, (*digest)->data());
  return Status::kSuccess;
}

}  // namespace

Status StartHash() {
  HashDriver& driver = Singleton<HashDriver>() = {{GetHashSize, Hash}, {}};
  br_sha256_init(&driver.context);
  return InstallProtocol(driver).status();
}

}  // namespace zorv::board
