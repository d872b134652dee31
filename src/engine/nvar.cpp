#include "engine/nvar.h"

#include <numeric>

#include "base/byte_reader.h"

namespace zorv::engine {
namespace {

constexpr uint32_t kSignature = 0x5241564E;  // "NVAR"
constexpr size_t kHeaderSize = 10;
constexpr size_t kSizeOffset = 4;
constexpr size_t kFlagsOffset = 9;
constexpr uint16_t kErasedSize = 0xFFFF;
constexpr uint32_t kNoNext = 0xFFFFFF;

constexpr uint8_t kAsciiName = 0x02;
constexpr uint8_t kGuidInRecord = 0x04;
constexpr uint8_t kDataOnly = 0x08;
constexpr uint8_t kExtendedHeader = 0x10;
constexpr uint8_t kLive = 0x80;
constexpr uint8_t kErasedFlags = 0xFF;

// In the first byte of the extended header.
constexpr uint8_t kHasChecksum = 0x01;

struct NvarRecord {
  uint8_t flags = 0;
  std::optional<size_t> next;  // Where the next version of the variable starts in the image.
  Guid guid{};
  Text name;
  ByteSpan data;

  bool startsVariable() const { return (flags & kLive) && !(flags & kDataOnly); }
};

// Zero when no record of a plausible size starts there.
size_t RecordSize(ByteSpan image, size_t offset) {
  const uint16_t size = ReadAt<uint16_t>(image, offset + kSizeOffset).valueOr(0);
  return size > kHeaderSize && size != kErasedSize && size <= image.size() - offset ? size : 0;
}

// What lies between the header and the extended header.
Result<ByteSpan> Body(ByteSpan record) {
  const uint8_t flags = record[kFlagsOffset];
  const ByteSpan body = record.subspan(kHeaderSize);
  if (!(flags & kExtendedHeader)) return body;

  const size_t extendedSize = LoadNumber(record.last(sizeof(uint16_t)));
  if (extendedSize < sizeof(uint16_t) || extendedSize > body.size()) return Status::kVolumeCorrupted;
  if ((flags & kLive) && extendedSize > sizeof(uint16_t) && (body.last(extendedSize).front() & kHasChecksum)) {
    const int header = flags + record[kSizeOffset] + record[kSizeOffset + 1];
    if (static_cast<uint8_t>(std::accumulate(body.begin(), body.end(), header)) != 0) return Status::kCrcError;
  }
  return body.first(body.size() - extendedSize);
}

// The table of GUIDs grows downwards from the end of the image.
Result<Guid> TableGuid(ByteSpan image, size_t index) {
  const size_t distance = (index + 1) * sizeof(Guid);
  if (distance > image.size()) return Status::kVolumeCorrupted;
  return ReadAt<Guid>(image.last(distance));
}

Result<NvarRecord> ParseRecord(ByteSpan image, size_t offset) {
  const ByteSpan bytes = Clip(image, offset, RecordSize(image, offset));
  ByteReader header{bytes};
  if (TRY(header.U32()) != kSignature) return Status::kVolumeCorrupted;
  TRY(header.U16());
  const size_t next = LoadNumber(TRY(header.Bytes(3)));
  NvarRecord record{.flags = TRY(header.U8())};
  if (record.flags == kErasedFlags) return Status::kVolumeCorrupted;
  if (next != kNoNext) {
    if (next < bytes.size() || next > image.size() - offset) return Status::kVolumeCorrupted;
    record.next = offset + next;
  }

  ByteReader body{TRY(Body(bytes))};
  if (!(record.flags & kDataOnly)) {
    record.guid = record.flags & kGuidInRecord ? TRY(body.Read<Guid>()) : TRY(TableGuid(image, TRY(body.U8())));
    record.name = record.flags & kAsciiName ? Widen(TRY(body.Asciiz())) : TRY(body.Utf16z());
  }
  record.data = body.Rest();
  return record;
}

ByteSpan NewestData(ByteSpan image, NvarRecord record) {
  while (record.next) {
    Result<NvarRecord> newer = ParseRecord(image, *record.next);
    if (!newer) break;
    record = *std::move(newer);
  }
  return record.data;
}

}  // namespace

std::optional<ByteSpan> FindNvarVariable(ByteSpan image, TextView name, const Guid& guid) {
  if (!ParseRecord(image, 0)) return std::nullopt;
  for (size_t offset = 0; const size_t size = RecordSize(image, offset); offset += size) {
    const Result<NvarRecord> record = ParseRecord(image, offset);
    if (record && record->startsVariable() && record->name == name && record->guid == guid) {
      return NewestData(image, *record);
    }
  }
  return std::nullopt;
}

}  // namespace zorv::engine
