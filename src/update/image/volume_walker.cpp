#include "update/image/volume_walker.h"

#include "base/byte_reader.h"
#include "base/protocols.h"
#include "base/scoped_value.h"
#include "update/image/section_decoders.h"

namespace zorv::update {
namespace {

using efi::FvFileType, efi::SectionType;

constexpr size_t kVolumeAlignment = 0x1000;
constexpr size_t kFileAlignment = 8;
constexpr size_t kSectionAlignment = 4;

struct VolumeHeader {
  static constexpr uint32_t kSignature = 0x4856465F;  // "_FVH"

  uint8_t zeros[16];
  Guid fileSystem;
  uint64_t length;
  uint32_t signature;
  uint32_t attributes;
  uint16_t headerLength;
  uint16_t checksum;
  uint16_t extendedHeaderOffset;
  uint16_t revision;
};
static_assert(sizeof(VolumeHeader) == 56);

struct FileHeader {
  static constexpr uint8_t kLarge = 0x01;
  static constexpr uint8_t kFreeSpace = 0xFF;

  Guid name;
  uint16_t checksums;
  FvFileType type;
  uint8_t attributes;
  uint8_t size[3];
  uint8_t state;
};
static_assert(sizeof(FileHeader) == 24);

struct SectionHeader {
  static constexpr size_t kLarge = 0xFFFFFF;
  static constexpr SectionType kFreeSpace{0xFF};

  uint8_t size[3];
  SectionType type;
};

enum class Compression : uint8_t { kStored, kStandard };

struct Section {
  SectionType type;
  ByteSpan whole;
  ByteSpan body;
};

Result<ByteSpan> ReadVolume(ByteSpan data) {
  const auto header = TRY(ReadAt<VolumeHeader>(data));
  if (header.signature != VolumeHeader::kSignature || header.length < sizeof header) return Status::kNotFound;
  return ByteReader{data}.Bytes(header.length);
}

Result<size_t> FirstFileOffset(ByteSpan volume) {
  const auto header = TRY(ReadAt<VolumeHeader>(volume));
  if (header.extendedHeaderOffset == 0) return size_t{header.headerLength};
  return size_t{header.extendedHeaderOffset} +
         TRY(ReadAt<uint32_t>(volume, header.extendedHeaderOffset + sizeof(Guid)));
}

// Reads the rest of a record of `size` bytes that began at `start`. An error ends a walk: without a sound size there is
// no telling where the next record starts.
Result<ByteSpan> ReadBody(ByteReader& in, size_t start, size_t size) {
  const size_t headerSize = in.offset() - start;
  if (size < headerSize) return Status::kVolumeCorrupted;
  return in.Bytes(size - headerSize);
}

Result<VolumeWalker::File> NextFile(ByteReader& in) {
  const size_t start = AlignUp(in.offset(), kFileAlignment);
  TRY(in.Seek(start));
  const auto header = TRY(in.Read<FileHeader>());
  if (header.state == FileHeader::kFreeSpace) return Status::kNotFound;
  const size_t size = header.attributes & FileHeader::kLarge ? TRY(in.U64()) : LoadNumber(header.size);
  return VolumeWalker::File{header.name, header.type, TRY(ReadBody(in, start, size))};
}

Result<Section> NextSection(ByteReader& in, ByteSpan sections) {
  const size_t start = AlignUp(in.offset(), kSectionAlignment);
  TRY(in.Seek(start));
  const auto header = TRY(in.Read<SectionHeader>());
  size_t size = LoadNumber(header.size);
  if (size == SectionHeader::kLarge) {
    if (header.type == SectionHeader::kFreeSpace) return Status::kNotFound;
    size = TRY(in.U32());
  }
  const ByteSpan body = TRY(ReadBody(in, start, size));
  return Section{header.type, sections.subspan(start, size), body};
}

}  // namespace

Result<VolumeWalker::File> VolumeWalker::SearchFirmwareVolume(ByteSpan data, const Guid& name) {
  const ScopedValue nested{depth_, depth_ + 1};
  while (!data.empty() && depth_ <= kDeepestNesting) {
    const Result<ByteSpan> volume = ReadVolume(data);
    if (volume) {
      if (const Result<File> file = SearchFiles(*volume, name)) return file;
    }
    data = Clip(data, volume ? volume->size() : kVolumeAlignment);
  }
  return Status::kNotFound;
}

Result<VolumeWalker::File> VolumeWalker::SearchFiles(ByteSpan volume, const Guid& name) {
  ByteReader in{volume};
  TRY(in.Seek(TRY(FirstFileOffset(volume))));
  while (const Result<File> file = NextFile(in)) {
    if (file->name == name) return file;
    if (file->type != FvFileType::kFirmwareVolumeImage) continue;
    const Result<ByteSpan> inner = FindSectionInFile(file->sections, SectionType::kFirmwareVolumeImage);
    if (!inner) continue;
    if (const Result<File> found = SearchFirmwareVolume(*inner, name)) return found;
  }
  return Status::kNotFound;
}

Result<ByteSpan> VolumeWalker::FindSectionInFile(ByteSpan image, const Guid& name, SectionType type) {
  const File file = TRY(SearchFirmwareVolume(image, name));
  if (file.type == FvFileType::kRaw || file.type == FvFileType::kPad) return Status::kNotFound;
  return FindSectionInFile(file.sections, type);
}

Result<ByteSpan> VolumeWalker::FindSectionInFile(ByteSpan sections, SectionType type) {
  const ScopedValue nested{depth_, depth_ + 1};
  if (depth_ > kDeepestNesting) return Status::kNotFound;
  ByteReader in{sections};
  while (const Result<Section> section = NextSection(in, sections)) {
    if (section->type == type) return section->body;
    if (section->type == SectionType::kGuidDefined) {
      // A section that opens decides the search, whether or not it holds what is sought.
      Result<Buffer> contents = DecodeGuided(section->whole, section->body, decodingBudget_);
      if (contents) return FindSectionInFile(Keep(*std::move(contents)), type);
    } else if (section->type == SectionType::kCompression) {
      if (const Result<ByteSpan> found = ExtractCompressedSection(section->body, type)) return found;
    }
  }
  return Status::kNotFound;
}

Result<ByteSpan> VolumeWalker::ExtractCompressedSection(ByteSpan body, SectionType type) {
  auto* decompress = LocateProtocol<efi::DecompressProtocol>();
  if (!decompress) return Status::kNotFound;

  ByteReader in{body};
  TRY(in.Skip(sizeof(uint32_t)));  // The decoded size, which each format states for itself.
  const auto compression = TRY(in.Read<Compression>());
  const ByteSpan data = in.Rest();
  if (compression == Compression::kStored) return FindSectionInFile(data, type);
  Buffer decoded = TRY(compression == Compression::kStandard ? DecodeStandard(*decompress, data, decodingBudget_)
                                                             : DecodeLzma(data, decodingBudget_));
  return FindSectionInFile(Keep(std::move(decoded)), type);
}

ByteSpan VolumeWalker::Keep(Buffer decoded) {
  decodingBudget_ -= decoded.size();
  return decoded_.emplace_back(std::move(decoded));
}

}  // namespace zorv::update
