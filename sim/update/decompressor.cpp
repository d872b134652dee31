#include "sim/update/decompressor.h"

#include <zlib.h>

#include "base/protocols.h"
#include "sim/core/service.h"

namespace zorv::sim {
namespace {

constexpr uint32_t kScratchSize = 512;

struct Stream {
  uint32_t decodedSize;
  ByteSpan packed;
};

Result<Stream> ReadStream(const void* source, uint32_t size) {
  ByteReader in{{static_cast<const uint8_t*>(source), size}};
  const uint32_t packedSize = TRY(in.U32());
  const uint32_t decodedSize = TRY(in.U32());
  return Stream{decodedSize, TRY(in.Bytes(packedSize))};
}

}  // namespace

Decompressor::Decompressor() : protocol_{SERVICE(Decompressor, GetInfo), SERVICE(Decompressor, Decompress)} {
  ASSERT(InstallProtocol(protocol_).ok());
}

std::vector<uint8_t> Decompressor::Compress(ByteSpan data) {
  uLongf size = compressBound(data.size());
  std::vector<uint8_t> packed(size);
  ASSERT(compress(packed.data(), &size, data.data(), data.size()) == Z_OK);
  return ByteWriter{}.U32(size).U32(data.size()).Bytes(ByteSpan{packed}.first(size)).Take();
}

Status Decompressor::GetInfo(efi::DecompressProtocol*, const void* source, uint32_t sourceSize, uint32_t* decodedSize,
                             uint32_t* scratchSize) {
  *decodedSize = TRY(ReadStream(source, sourceSize)).decodedSize;
  *scratchSize = kScratchSize;
  return Status::kSuccess;
}

Status Decompressor::Decompress(efi::DecompressProtocol*, const void* source, uint32_t sourceSize, void* decoded,
                                uint32_t decodedSize, void* scratch, uint32_t scratchSize) {
  const Stream stream = TRY(ReadStream(source, sourceSize));
  if (!decoded || !scratch || decodedSize < stream.decodedSize || scratchSize < kScratchSize) {
    return Status::kInvalidParameter;
  }
  uLongf size = decodedSize;
  const int result = uncompress(static_cast<Bytef*>(decoded), &size, stream.packed.data(), stream.packed.size());
  return result == Z_OK ? Status::kSuccess : Status::kInvalidParameter;
}

}  // namespace zorv::sim
