#include "base/sha256.h"

#include <bearssl.h>

#include "base/bytes.h"
#include "base/format.h"

namespace zorv {

efi::Sha256Digest Sha256(ByteSpan message) { return Sha256({message}); }

efi::Sha256Digest Sha256(std::initializer_list<ByteSpan> pieces) {
  static_assert(sizeof(efi::Sha256Digest) == br_sha256_SIZE);
  efi::Sha256Digest digest;
  br_sha256_context context;
  br_sha256_init(&context);
  for (const ByteSpan piece : pieces) br_sha256_update(&context, piece.data(), piece.size());
  br_sha256_out(&context, digest.data());
  Wipe(MutableBytesOf(context));
  return digest;
}

Text Sha256Hex(ByteSpan message) {
  Text hex;
  for (const uint8_t byte : Sha256(message)) hex += Format(u"%02x", byte);
  return hex;
}

}  // namespace zorv
