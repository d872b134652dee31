// The Decompress protocol. It keeps the standard's header (packed size, then decoded size, 32 bits each) and its rules
// for buffers, but what follows the header is a zlib stream: no caller looks inside.
#pragma once

#include <vector>

#include "base/bytes.h"
#include "uefi/decompress.h"

namespace zorv::sim {

class Decompressor {
 public:
  Decompressor();

  static std::vector<uint8_t> Compress(ByteSpan data);

  Status GetInfo(efi::DecompressProtocol* self, const void* source, uint32_t sourceSize, uint32_t* decodedSize,
                 uint32_t* scratchSize);
  Status Decompress(efi::DecompressProtocol* self, const void* source, uint32_t sourceSize, void* decoded,
                    uint32_t decodedSize, void* scratch, uint32_t scratchSize);

 private:
  efi::DecompressProtocol protocol_;
};

}  // namespace zorv::sim
