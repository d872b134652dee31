#include "update/image/section_decoders.h"

#include <lzma/LzmaDec.h>

#include "base/byte_reader.h"
#include "base/protocols.h"

namespace zorv::update {
namespace {

constexpr size_t kLzmaHeaderSize = LZMA_PROPS_SIZE + sizeof(uint64_t);

struct GuidedHeader {
  Guid format;
  uint16_t dataOffset;
  uint16_t attributes;
};

Result<Buffer> AllocateWithin(size_t size, size_t limit) {
  if (size > limit) return Status::kOutOfResources;
  return Buffer::Allocate(size);
}

}  // namespace

Result<Buffer> DecodeStandard(efi::DecompressProtocol& protocol, ByteSpan compressed, size_t limit) {
  const auto size = static_cast<uint32_t>(compressed.size());
  uint32_t decodedSize = 0;
  uint32_t scratchSize = 0;
  TRY(protocol.GetInfo(&protocol, compressed.data(), size, &decodedSize, &scratchSize));
  Buffer decoded = TRY(AllocateWithin(decodedSize, limit));
  Buffer scratch = TRY(AllocateWithin(scratchSize, limit));
  TRY(protocol.Decompress(&protocol, compressed.data(), size, decoded.data(), decodedSize, scratch.data(),
                          scratchSize));
  return decoded;
}

Result<Buffer> DecodeLzma(ByteSpan stream, size_t limit) {
  if (stream.size() <= kLzmaHeaderSize) return Status::kInvalidParameter;
  Buffer decoded = TRY(AllocateWithin(TRY(ReadAt<uint32_t>(stream, LZMA_PROPS_SIZE)), limit));
  if (decoded.empty()) return decoded;

  ISzAlloc allocator{[](void*, size_t size) { return MemAlloc(size); }, [](void*, void* block) { MemFree(block); }};
  const ByteSpan payload = stream.subspan(kLzmaHeaderSize);
  SizeT consumed = payload.size();
  SizeT produced = decoded.size();
  ELzmaStatus ending;
  const SRes result = LzmaDecode(decoded.data(), &produced, payload.data(), &consumed, stream.data(), LZMA_PROPS_SIZE,
                                 LZMA_FINISH_ANY, &ending, &allocator);
  if (result != SZ_OK || produced != decoded.size()) return Status::kVolumeCorrupted;
  return decoded;
}

Result<Buffer> DecodeGuided(ByteSpan section, ByteSpan body, size_t limit) {
  const auto header = TRY(ReadAt<GuidedHeader>(body));
  if (header.dataOffset > section.size()) return Status::kVolumeCorrupted;
  auto* protocol = LocateProtocol<efi::GuidedSectionExtractionProtocol>(header.format);
  if (!protocol) return Status::kUnsupported;

  void* contents = nullptr;
  size_t size = 0;
  uint32_t authenticationStatus = 0;
  TRY(protocol->ExtractSection(protocol, section.data(), &contents, &size, &authenticationStatus));
  Buffer extracted = Buffer::Adopt(contents, size);
  if (size > limit) return Status::kOutOfResources;
  return extracted;
}

}  // namespace zorv::update
