#include "update/net/zip.h"

#include <zlib.h>

#include "base/byte_reader.h"
#include "base/debug.h"
#include "base/firmware.h"
#include "settings/network.h"

namespace zorv::net {
namespace {

// The most that one byte of a deflate stream can stand for.
constexpr uint64_t kMaxExpansion = 1032;
constexpr uint64_t kMaxSize = uint64_t{settings::kLargestDownloadMib} << 20;

struct [[gnu::packed]] LocalHeader {
  uint8_t unexamined[14];
  uint32_t crc;
  uint32_t compressedSize;
  uint32_t size;
  uint16_t nameLength;
  uint16_t extraLength;
};
static_assert(sizeof(LocalHeader) == 30);

struct PackedMember {
  LocalHeader header;
  ByteSpan name;
  ByteSpan data;
};

Result<PackedMember> ReadFirstMember(ByteSpan archive) {
  ByteReader in{archive};
  const auto header = TRY(in.Read<LocalHeader>());
  const ByteSpan name = TRY(in.Bytes(header.nameLength));
  TRY(in.Skip(header.extraLength));
  const ByteSpan data = TRY(in.Bytes(header.compressedSize));
  if (name.size() > ZipMember::kMaxName || header.size > std::min(data.size() * kMaxExpansion, kMaxSize))
    return Status::kBadBufferSize;
  return PackedMember{header, name, data};
}

// The count of bytes decoded. A damaged stream only ends early: the CRC judges what came of it.
Result<size_t> RawInflate(MutableByteSpan output, ByteSpan input) {
  z_stream stream{};
  stream.next_in = input.data();
  stream.avail_in = static_cast<uInt>(input.size());
  stream.next_out = output.data();
  stream.avail_out = static_cast<uInt>(output.size());
  if (inflateInit2(&stream, -MAX_WBITS) != Z_OK) return Status::kOutOfResources;
  inflate(&stream, Z_FINISH);
  inflateEnd(&stream);
  return output.size() - stream.avail_out;
}

}  // namespace

Result<ZipMember> UnzipRom(ByteSpan archive) {
  const Result<PackedMember> packed = ReadFirstMember(archive);
  if (!packed) return Status::kCrcError;

  Buffer contents = TRY(Buffer::Uninitialized(packed->header.size));
  TRY(contents.Resize(TRY(RawInflate(contents, packed->data))));
  if (contents.empty()) return Status::kCrcError;

  uint32_t crc = 0;
  TRY(Boot().CalculateCrc32(contents.data(), contents.size(), &crc));
  if (const uint32_t recorded = packed->header.crc; crc != recorded) {
    DebugPrint("Check CRC32 error: %x != %x\n", crc, recorded);
    return Status::kCrcError;
  }
  return ZipMember{{packed->name.begin(), packed->name.end()}, std::move(contents)};
}

}  // namespace zorv::net
