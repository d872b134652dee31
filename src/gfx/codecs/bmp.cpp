/*
 * Decodes BMP files, with a palette, plain colours or bit masks, into bitmaps. PixelFormat takes
 * the colour layout from the header once, and DecodeRows then asks it for each pixel, row by row.
 * Both public functions end in DecodeRows with their own size limit, but DecodeBmp first turns
 * away bit masks, 16-bit files and rows stored from the top down.
 */
#include <bit>

#include "base/byte_reader.h"
#include "gfx/bmp_header.h"
#include "gfx/decoders.h"

namespace zorv::gfx {
namespace {

constexpr size_t kInfoOffset = offsetof(BmpHeader, infoSize);
constexpr uint32_t kInfoSizeWithAlphaMask = 56;
constexpr uint32_t kBitFields = 3;

// One colour's bits within a pixel value, widened to the range 0..255. A mask of zero means that
// the file lacks the channel.
class Channel {
 public:
  constexpr explicit Channel(uint32_t mask = 0) : mask_(mask), shift_(mask ? std::countr_zero(mask) : 0) {}

  bool present() const { return mask_ != 0; }
  uint32_t Of(uint32_t value) const {
    // Dividing by the largest value of the field makes full intensity 255. Under mask 0x03E0, the
    // value 0x0200 holds 16 of 31 and yields 131. The product needs 64 bits because a mask may
    // span all 32, and an absent channel must not reach the division by zero.
    return present() ? static_cast<uint32_t>(uint64_t{(value & mask_) >> shift_} * 255 / (mask_ >> shift_)) : 0;
  }

 private:
  uint32_t mask_;
  int shift_;
};

class PixelFormat {
 public:
  static Result<PixelFormat> Of(const BmpHeader& header, ByteSpan file) {
    PixelFormat format;
    format.bits_ = header.bitCount;
    const auto isOneOf = [&](auto... counts) { return ((header.bitCount == counts) || ...); };
    if (header.compression == kBitFields && isOneOf(16, 32)) {
      const auto masks = ReadAt<std::array<uint32_t, 3>>(file, sizeof header);
      if (!masks) return Status::kUnsupported;
      format.SetMasks((*masks)[0], (*masks)[1], (*masks)[2]);
      // The alpha mask follows the three colour masks, but only a long enough info header has one;
      // otherwise the picture counts as opaque.
      if (header.infoSize >= kInfoSizeWithAlphaMask) {
        format.alpha_ = Channel(ReadAt<uint32_t>(file, sizeof header + sizeof *masks).valueOr(0));
      }
    } else if (header.compression != BmpHeader::kUncompressed || !isOneOf(1, 4, 8, 16, 24, 32)) {
      return Status::kUnsupported;
    } else if (header.bitCount == 16) {
      format.SetMasks(0x7C00, 0x03E0, 0x001F);
    } else {
      // A file may store fewer colours than its depth can name; the rest are black.
      CopyBytes(MutableBytesOf(format.palette_),
                Clip(Clip(file, 0, header.pixelOffset), kInfoOffset + header.infoSize));
    }
    return format;
  }

  bool opaque() const { return !alpha_.present(); }

  Pixel At(ByteSpan row, size_t x) const {
    if (bits_ <= 8) {
      const size_t bit = x * bits_;
      // The leftmost pixel sits in the highest bits: at 4 bits, x = 3 is the low half of byte 1.
      // The index cannot pass 255, so it stays inside the palette, and kBlack supplies the alpha
      // that table entries may lack.
      return kBlack | palette_[row[bit / 8] >> (8 - bits_ - bit % 8) & ((1u << bits_) - 1)];
    }
    const ByteSpan bytes = row.subspan(x * bits_ / 8, bits_ / 8);
    // The file stores blue first. A fourth byte, at 32 bits, is ignored.
    if (!masked_) return Argb(kOpaque, bytes[2], bytes[1], bytes[0]);
    const auto value = static_cast<uint32_t>(LoadNumber(bytes));
    return Premultiply(Argb(opaque() ? kOpaque : alpha_.Of(value), red_.Of(value), green_.Of(value), blue_.Of(value)));
  }

 private:
  void SetMasks(uint32_t red, uint32_t green, uint32_t blue) {
    masked_ = true;
    red_ = Channel(red);
    green_ = Channel(green);
    blue_ = Channel(blue);
  }

  size_t bits_ = 0;
  std::array<Color, 256> palette_{};
  bool masked_ = false;
  Channel red_, green_, blue_, alpha_;
};

// Logos and pictures differ in what they accept, and in the largest size.
Result<Bitmap> DecodeRows(ByteSpan file, bool (*isValidSize)(int64_t width, int64_t height)) {
  const auto header = ReadAt<BmpHeader>(file);
  // The info header must be long enough to fill all of BmpHeader, or later fields would be read
  // from other data.
  if (!header || header->signature != BmpHeader::kSignature || kInfoOffset + header->infoSize < sizeof(BmpHeader)) {
    return Status::kUnsupported;
  }
  const PixelFormat format = TRY(PixelFormat::Of(*header, file));
  const int64_t width = header->width;
  // Widened before abs, since the lowest 32-bit number has no positive counterpart.
  const int64_t height = std::abs(int64_t{header->height});
  // Has to precede the arithmetic below, which casts both sides to size_t and needs a height of at
  // least 1.
  if (!isValidSize(width, height)) return Status::kUnsupported;

  // Some writers leave out the padding of the last row.
  const size_t rowSize = (static_cast<size_t>(width) * header->bitCount + 7) / 8;
  // Rows start at multiples of 4 bytes. Three pixels of 24 bits take 9 bytes and a stride of 12,
  // so two such rows need at least 21 bytes.
  const size_t stride = AlignUp(rowSize, 4);
  const ByteSpan rows = Clip(file, header->pixelOffset);
  if (rows.size() < stride * static_cast<size_t>(height - 1) + rowSize) return Status::kUnsupported;

  // Allocates only after the file has proved long enough for its claimed size.
  Bitmap bitmap = TRY(Bitmap::Create(width, height));
  bitmap.SetOpaque(format.opaque());
  for (int y = 0; y < height; ++y) {
    const ByteSpan source = rows.subspan(static_cast<size_t>(y) * stride, rowSize);
    // A positive height means that the bottom row comes first.
    Pixel* row = bitmap.row(header->height < 0 ? y : bitmap.height() - 1 - y);
    for (size_t x = 0; x < static_cast<size_t>(width); ++x) row[x] = format.At(source, x);
  }
  return bitmap;
}

}  // namespace

Result<Bitmap> DecodeBmp(ByteSpan file) {
  const auto header = ReadAt<BmpHeader>(file);
  if (!header || header->compression != BmpHeader::kUncompressed || header->bitCount == 16 || header->height < 0) {
    return Status::kUnsupported;
  }
  return DecodeRows(file, Bitmap::IsValidSize);
}

Result<Bitmap> DecodeBmpPicture(ByteSpan file) { return DecodeRows(file, IsPictureSize); }

}  // namespace zorv::gfx
