// The decoders of encapsulating sections. Each refuses to produce more than `limit` bytes.
#pragma once

#include "base/memory.h"
#include "uefi/decompress.h"

namespace zorv::update {

Result<Buffer> DecodeStandard(efi::DecompressProtocol& protocol, ByteSpan compressed, size_t limit);

// `stream` starts with five property bytes and the decoded size.
Result<Buffer> DecodeLzma(ByteSpan stream, size_t limit);

// Hands a whole GUID-defined section to the protocol that is installed under its GUID.
Result<Buffer> DecodeGuided(ByteSpan section, ByteSpan body, size_t limit);

}  // namespace zorv::update
