// Pictures can come from a USB stick before the setup password is asked, and logos from a replaceable firmware file.
#include <zlib.h>

#include <vector>

#include "base/byte_reader.h"
#include "gfx/decoders.h"
#include "tests/fuzz/harness.h"

namespace zorv::test {
namespace {

// Otherwise almost every mutation would end at its chunk's checksum.
std::vector<uint8_t> WithCorrectChecksums(ByteSpan png) {
  constexpr size_t kSignatureSize = 8;
  constexpr size_t kTypeSize = 4;
  std::vector<uint8_t> mended(png.begin(), png.end());
  ByteReader in{Clip(png, kSignatureSize)};
  while (const Result<uint32_t> length = in.BigU32()) {
    const Result<ByteSpan> chunk = in.Bytes(kTypeSize + *length);
    if (!chunk) break;
    const uint32_t checksum = __builtin_bswap32(crc32(0, chunk->data(), chunk->size()));
    CopyBytes(Clip(MutableByteSpan{mended}, kSignatureSize + in.offset()), BytesOf(checksum));
    IgnoreError(in.Skip(sizeof checksum));
  }
  return mended;
}

}  // namespace

FUZZ_TARGET(png) {
  const std::vector<uint8_t> png = WithCorrectChecksums(input);
  gfx::IsOversizedPicture(png);
  IgnoreError(gfx::DecodePng(png));
}

FUZZ_TARGET(bmp) {
  gfx::IsOversizedPicture(input);
  IgnoreError(gfx::DecodeBmp(input));
  IgnoreError(gfx::DecodeBmpPicture(input));
}

FUZZ_TARGET(jpeg) {
  gfx::IsOversizedPicture(input);
  IgnoreError(gfx::DecodeJpeg(input));
  IgnoreError(gfx::DecodeJpegRgb(input));
}

}  // namespace zorv::test
