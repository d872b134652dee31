/*
 * Builds image files in memory, decodes them and compares the pixels with known values or with
 * another decoder's. BMP and PNG files are laid out from the fields of small structs and JPEGs
 * come from an encoder, so a test can spoil one property and keep the rest valid. A refusal is
 * checked by its status and by the memory pool, which shows a decoder that believed a false size
 * or kept a block. Logos and pictures have decoders with different rules, so several tests give
 * the same file to both.
 */
#include "gfx/decoders.h"

#include <png.h>
#include <zlib.h>

#include <random>

#include "gfx/codecs/jpeg_samples.h"
#include "gfx/scaler.h"
#include "tests/gfx/cairo_reference.h"
#include "tests/gfx/jpeg_reference.h"
#include "tests/gfx/pictures.h"
#include "tests/support/core/machine_test.h"

namespace zorv::test {
namespace {

using namespace gfx;
using Pixels = std::vector<Pixel>;

constexpr Pixel kRed = 0xFFFF0000;
constexpr Pixel kGreen = 0xFF00FF00;
constexpr Pixel kBlue = 0xFF0000FF;

class DecodersTest : public MachineTest {
 protected:
  // Without a decoder given, the file's content chooses one. A failed decoding yields no pixels,
  // which then differs from any expected picture.
  static Pixels Decoded(ByteSpan file, ImageDecoder decoder = nullptr) {
    const Bitmap bitmap = (decoder ? decoder : ChooseImageDecoder(file))(file).valueOr({});
    return {bitmap.pixels().begin(), bitmap.pixels().end()};
  }

  // Without allocating for the size that the file claims.
  void ExpectRefused(ImageDecoder decoder, ByteSpan file) {
    const size_t blocks = pool.blocksInUse();
    EXPECT_EQ(decoder(file).status(), Status::kUnsupported);
    EXPECT_EQ(pool.blocksInUse(), blocks);
    EXPECT_LT(pool.peakBytes(), 1 << 20);
  }

  // Decodes the whole file first, since otherwise the refusals would prove nothing, and then every
  // shorter start of it. The spare bytes are those at the end that hold no picture data, and cuts
  // within them are not tried.
  void ExpectRefusedWhenCut(ImageDecoder decoder, ByteSpan file, size_t spareBytes) {
    ASSERT_OK(decoder(file));
    for (size_t size = 0; size < file.size() - spareBytes; ++size) ExpectRefused(decoder, ToBytes(file.first(size)));
  }
};

// Fields of a BMP file. The rows are given as stored, with their padding, and the table follows
// the header directly.
struct Bmp {
  int32_t width, height;
  uint16_t bits;
  Bytes rows;
  std::vector<uint32_t> table = {};  // the palette, or the masks
  uint32_t infoSize = 40;
  uint32_t compression = 0;

  Bytes File() const {
    ByteWriter out;
    // The fields up to the compression take 20 bytes of the info header and the zeros another 20,
    // which makes the smallest header of 40.
    out.Ascii("BM").Zeros(12).U32(infoSize).Write(width).Write(height).U16(1).U16(bits).U32(compression).Zeros(20);
    // With masks nothing is padded: four masks of 4 bytes after the first 40 are themselves the
    // rest of a header of 56 bytes.
    if (compression == 0) out.Zeros(infoSize - 40);
    out.Bytes(ElementBytes(table));
    // Offset 10 holds the start of the pixels, which is known only once the table is written.
    out.Patch<uint32_t>(10, out.size());
    return out.Bytes(rows).Take();
  }
};

TEST_F(DecodersTest, BmpOfEveryDepthIsReadBottomUp) {
  const std::vector<uint32_t> palette{0xFF0000, 0x00FF00};
  // All of these are the same picture, with the bottom row stored first. The nines and the set low
  // bits are padding that must be ignored, and the fourth file even lacks the padding of its last
  // row.
  const Bmp files[] = {
      {3, 2, 1, {0b100'11111, 9, 9, 9, 0b011'11111, 9, 9, 9}, palette},
      {3, 2, 4, {0x10, 0x0F, 9, 9, 0x01, 0x1F, 9, 9}, palette},
      {3, 2, 8, {1, 0, 0, 9, 0, 1, 1, 9}, palette},
      {3, 2, 8, {1, 0, 0, 9, 0, 1, 1}, palette, 124},
      {3, 2, 24, {0, 255, 0, 0, 0, 255, 0, 0, 255, 9, 9, 9, 0, 0, 255, 0, 255, 0, 0, 255, 0, 9, 9, 9}},
      {3, 2, 32, {0, 255, 0, 9, 0, 0, 255, 9, 0, 0, 255, 9, 0, 0, 255, 9, 0, 255, 0, 9, 0, 255, 0, 9}},
  };
  for (const Bmp& bmp : files) {
    EXPECT_THAT(Decoded(bmp.File(), DecodeBmp), ElementsAre(kRed, kGreen, kGreen, kGreen, kRed, kRed)) << bmp.bits;
  }
  // Index 200 lies beyond the palette of two and must give black, not a read past the table.
  EXPECT_THAT(Decoded(Bmp{1, 1, 8, {200, 255, 255, 255}, palette}.File()), ElementsAre(kBlack));
}

TEST_F(DecodersTest, PicturesButNotLogosMayBeTopDownOrMasked) {
  // In turn: a negative height stores the top row first, 16 bits without masks mean five per
  // channel, masks can give green six, and a fourth mask adds alpha. In the last, red 255 with
  // alpha 0x80 is premultiplied to 0x80.
  const std::pair<Bmp, Pixels> cases[] = {
      {{1, -2, 24, {255, 0, 0, 9, 0, 0, 255, 9}}, {kBlue, kRed}},
      {{2, 1, 16, {0x00, 0x7C, 0xE0, 0x03}}, {kRed, kGreen}},
      {{2, 1, 16, {0xE0, 0x07, 0x1F, 0x00}, {0xF800, 0x07E0, 0x001F}, 40, 3}, {kGreen, kBlue}},
      {{1, 1, 32, {0x80, 0, 0, 255}, {0xFF000000, 0xFF0000, 0xFF00, 0xFF}, 56, 3}, {0x80800000}},
  };
  for (const auto& [bmp, pixels] : cases) {
    EXPECT_EQ(Decoded(bmp.File()), pixels);
    ExpectRefused(DecodeBmp, bmp.File());
  }
}

TEST_F(DecodersTest, BadBmpsAreRefused) {
  const Bytes rows(64);
  // INT32_MIN has no positive counterpart in 32 bits, and a row of 1 << 30 pixels takes 2^32
  // bytes, which would wrap to 0. The others have an empty or negative side, too little data, an
  // odd depth or compressed rows.
  for (const Bmp& bmp :
       {Bmp{0, 1, 24, rows}, Bmp{1, 0, 24, rows}, Bmp{-1, 1, 24, rows}, Bmp{1, INT32_MIN, 24, rows},
        Bmp{30000, 30000, 1, rows}, Bmp{1 << 30, 4, 32, rows}, Bmp{1, 1, 2, rows}, Bmp{1, 1, 8, rows, {}, 40, 1}}) {
    ExpectRefused(DecodeBmp, bmp.File());
    ExpectRefused(DecodeBmpPicture, bmp.File());
  }
  // Four rows of 16 bytes use all 64, so even the loss of one byte must be noticed.
  ExpectRefusedWhenCut(DecodeBmp, Bmp{4, 4, 32, rows}.File(), 0);
}

// Fields of a PNG file. File() compresses the rows and wraps them in the chunks that a decoder
// needs, leaving out an empty palette or transparency.
struct Png {
  uint8_t colorType, depth;
  Bytes rows;  // each after its filter byte
  Bytes palette = {};
  Bytes transparency = {};
  uint32_t width = 2, height = 1;
  bool interlaced = false;

  Bytes File() const {
    ByteWriter out;
    const auto chunk = [&](std::string_view type, ByteSpan data) {
      // The checksum covers the type and the data but not the length, so those two are joined
      // first.
      const Bytes body = ByteWriter{}.Ascii(type).Bytes(data).Take();
      out.BigU32(data.size()).Bytes(body).BigU32(crc32(0, body.data(), body.size()));
    };
    out.Ascii("\x89PNG\r\n\x1A\n");
    chunk("IHDR", ByteWriter{}.BigU32(width).BigU32(height).U8(depth).U8(colorType).U16(0).U8(interlaced).bytes());
    if (!palette.empty()) chunk("PLTE", palette);
    if (!transparency.empty()) chunk("tRNS", transparency);
    // Enough for the rows used here, which are either a few bytes or long runs of zeros that
    // compress well.
    uint8_t packed[128];
    uLongf size = sizeof packed;
    compress(packed, &size, rows.data(), rows.size());
    chunk("IDAT", {packed, size});
    chunk("IEND", {});
    return out.Take();
  }
};

TEST_F(DecodersTest, PngOfEveryColourTypeAndDepth) {
  const Bytes palette{255, 0, 0, 0, 0, 255};
  // Shallow greys spread over the full range, so 1 of 2 bits becomes 0x55, while 16 bits keep the
  // high byte. A transparent grey of 8 clears the pixel. The interlaced picture comes in three
  // passes, each row with its filter byte: one pixel, the one beside it, then the lower row.
  const std::pair<Png, Pixels> cases[] = {
      {{PNG_COLOR_TYPE_GRAY, 1, {0, 0b10'000000}}, {kWhite, kBlack}},
      {{PNG_COLOR_TYPE_GRAY, 2, {0, 0b0110'0000}}, {0xFF555555, 0xFFAAAAAA}},
      {{PNG_COLOR_TYPE_GRAY, 4, {0, 0x1E}}, {0xFF111111, 0xFFEEEEEE}},
      {{PNG_COLOR_TYPE_GRAY, 8, {0, 7, 8}, {}, {0, 8}}, {0xFF070707, 0}},
      {{PNG_COLOR_TYPE_GRAY, 16, {0, 0x12, 0x12, 255, 255}}, {0xFF121212, kWhite}},
      {{PNG_COLOR_TYPE_GRAY_ALPHA, 8, {0, 255, 0x80, 9, 255}}, {0x80808080, 0xFF090909}},
      {{PNG_COLOR_TYPE_GRAY_ALPHA, 16, {0, 255, 255, 0x80, 0x80, 9, 9, 0, 0}}, {0x80808080, 0}},
      {{PNG_COLOR_TYPE_PALETTE, 1, {0, 0b01'000000}, palette}, {kRed, kBlue}},
      {{PNG_COLOR_TYPE_PALETTE, 2, {0, 0b0100'0000}, palette}, {kBlue, kRed}},
      {{PNG_COLOR_TYPE_PALETTE, 4, {0, 0x01}, palette}, {kRed, kBlue}},
      {{PNG_COLOR_TYPE_PALETTE, 8, {0, 0, 1}, palette, {0x40}}, {0x40400000, kBlue}},
      {{PNG_COLOR_TYPE_RGB, 8, {0, 1, 2, 3, 4, 5, 6}}, {0xFF010203, 0xFF040506}},
      {{PNG_COLOR_TYPE_RGB, 16, {0, 1, 1, 2, 2, 3, 3, 4, 4, 5, 5, 6, 6}}, {0xFF010203, 0xFF040506}},
      {{PNG_COLOR_TYPE_RGBA, 8, {0, 255, 0, 0, 0x80, 1, 2, 3, 255}}, {0x80800000, 0xFF010203}},
      {{PNG_COLOR_TYPE_RGBA, 16, {0, 0, 0, 255, 255, 0, 0, 64, 64}, {}, {}, 1}, {0x40004000}},
      {{PNG_COLOR_TYPE_GRAY, 8, {0, 1, 0, 2, 0, 3, 4}, {}, {}, 2, 2, true},
       {0xFF010101, 0xFF020202, 0xFF030303, 0xFF040404}},
  };
  for (const auto& [png, pixels] : cases) {
    SCOPED_TRACE(testing::Message() << "colour type " << +png.colorType << ", depth " << +png.depth);
    ASSERT_EQ(Decoded(png.File()), pixels);
    // The combined alpha is 255 only if both pixels are opaque.
    EXPECT_EQ(DecodePng(png.File())->opaque(), Alpha(pixels.front() & pixels.back()) == kOpaque);
  }
}

TEST_F(DecodersTest, BadPngsAreRefused) {
  // The claimed 8000 by 8000 pixels would take 256 MB, but the data ends after one. The third file
  // has one row where two are claimed.
  ExpectRefused(DecodePng, Png{PNG_COLOR_TYPE_GRAY, 8, {0, 1}, {}, {}, 8000, 8000}.File());
  ExpectRefused(DecodePng, Png{PNG_COLOR_TYPE_GRAY, 8, {0, 1}, {}, {}, 0x7FFFFFFF, 1}.File());
  ExpectRefused(DecodePng, Png{PNG_COLOR_TYPE_GRAY, 8, {0, 1, 2}, {}, {}, 2, 2}.File());
  // Length, type and checksum of the empty last chunk, 4 bytes each.
  constexpr size_t kEndChunk = 12;
  ExpectRefusedWhenCut(DecodePng, Png{PNG_COLOR_TYPE_GRAY, 8, {0, 1, 2}}.File(), kEndChunk);
}

// Hard edges and saturated colours, which make use of every coefficient and of the clamping.
Bitmap Logo(int width, int height) {
  Bitmap logo = Picture(width, height);
  for (int y = 0; y < height; ++y) {
    // The left third has single black and white columns that swap places every three rows, and
    // solid blue from row 32 on.
    for (int x = 0; x < width / 3; ++x) logo.row(y)[x] = y < 32 ? (x + y / 3) % 2 ? kWhite : kBlack : kBlue;
  }
  return logo;
}

// Our transform and colour conversion round down where libjpeg-turbo's round to the nearest, and ours clamp the
// ringing at a hard edge only after the conversion.
TEST_F(DecodersTest, JpegsDecodeCloseToLibjpegTurbo) {
  const JpegOptions variants[] = {
      {},
      {.blocksAcross = 1, .blocksDown = 1},
      {.blocksAcross = 1, .blocksDown = 1, .quality = 100, .ownHuffmanTables = true},
      {.restartInterval = 1},
      {.blocksAcross = 1, .blocksDown = 1, .restartInterval = 5},
  };
  // The first size ends in partial blocks on both sides, the second divides evenly, and the third
  // is nearly all padding.
  for (const Rect size : {Rect{0, 0, 100, 75}, Rect{0, 0, 64, 48}, Rect{0, 0, 1, 1}}) {
    Bitmap logo = Logo(size.width(), size.height());
    for (const JpegOptions& options : variants) {
      SCOPED_TRACE(testing::Message() << "variant " << &options - variants << ", width " << size.width());
      const Bytes file = EncodeJpeg(logo, options);
      const Difference difference = Compare(DecodeJpeg(file).valueOr({}), ReferenceDecodeJpeg(file));
      EXPECT_LE(difference.largest, 20);
      EXPECT_LE(difference.mean, 2);
    }
  }
}

TEST_F(DecodersTest, VectorColourConversionEqualsItsFormulas) {
  // The factors have 14 fractional bits, so 16384 stands for 1 and the shift drops the fraction.
  const auto clamped = [](int sum) { return std::clamp(sum >> 14, 0, 255); };
  // Chroma beyond the range of a signed byte drives the sums below 0 and above 255, so that the
  // clamping is tested at both ends.
  for (int16_t cb = -150; cb <= 150; ++cb) {
    for (int16_t cr = -150; cr <= 150; cr += 7) {
      const int16_t luminance[] = {-140, -128, -77, -1, 0, 50, 127, 140};
      Pixel pixels[8];
      // Four chroma values serve eight pixels, two each.
      JpegYCbCrToRgb(luminance, std::vector(4, cb).data(), std::vector(4, cr).data(), true, pixels);
      for (int i = 0; i < 8; ++i) {
        const int y = (luminance[i] + 128) * 16384;
        // For luminance -128 and cb 100, blue is (563800 >> 3) + 2819000 = 2889475, which shifts
        // down to 176. Splitting the factor like this fixes the rounding, so the order of the
        // shifts matters for equality.
        ASSERT_EQ(pixels[i], Argb(255, clamped(y + cr * 23400), clamped(y - cb * 5638 - cr * 11700),
                                  clamped(y + ((cb * 5638) >> 3) + cb * 28190)));
      }
    }
  }
}

TEST_F(DecodersTest, JpegPicturesNeedJfifAndNoRestarts) {
  Bitmap logo = Logo(20, 20);
  Bitmap thumbnail = Picture(8, 8);
  const Bytes plain = EncodeJpeg(logo);
  // Makes sure there are pixels at all, since two failed decodings would also compare as equal.
  ASSERT_THAT(Decoded(plain), SizeIs(400));
  EXPECT_EQ(Decoded(plain), Decoded(plain, DecodeJpeg));
  // The comment holds a whole JPEG with markers of its own. The decoder must skip it by its length
  // and not take the thumbnail for the picture.
  EXPECT_EQ(Decoded(EncodeJpeg(logo, {.comment = EncodeJpeg(thumbnail)})), Decoded(plain));
  for (const JpegOptions& options : {JpegOptions{.restartInterval = 1}, JpegOptions{.jfif = false}}) {
    EXPECT_EQ(Decoded(EncodeJpeg(logo, options), DecodeJpeg), Decoded(plain));
    ExpectRefused(DecodeJpegRgb, EncodeJpeg(logo, options));
  }
}

TEST_F(DecodersTest, BadJpegsAreRefused) {
  Bitmap logo = Logo(20, 20);
  const auto resized = [&](uint8_t highByte) {
    Bytes file = EncodeJpeg(logo);
    const uint8_t frameMarker[] = {0xFF, 0xC0};
    // The frame's marker and length take two bytes each and the precision one, so the height and
    // then the width start five bytes in. High bytes of 0x00, 0x70 and 0xFF claim sides of 0,
    // 28672 and 65280.
    const auto size = std::search(file.begin(), file.end(), frameMarker, frameMarker + 2) + 5;
    std::copy_n(Bytes{highByte, 0, highByte, 0}.begin(), 4, size);
    return file;
  };
  for (const ImageDecoder decoder : {DecodeJpeg, DecodeJpegRgb}) {
    for (const JpegOptions& options : {JpegOptions{.blocksDown = 1}, {.progressive = true}, {.gray = true}}) {
      ExpectRefused(decoder, EncodeJpeg(logo, options));
    }
    for (const uint8_t highByte : {0x00, 0x70, 0xFF}) ExpectRefused(decoder, resized(highByte));
    constexpr size_t kEndMarker = 2;
    ExpectRefusedWhenCut(decoder, EncodeJpeg(logo), kEndMarker);
  }
}

// A stick may hold a small file under the name of one of setup's pictures that claims to be a vast one.
TEST_F(DecodersTest, PicturesOfEveryFormatShareOneSizeLimitAndLogosKeepTheirOwn) {
  const auto bmp = [](int32_t width, int32_t height) {
    // Rows are padded to 4 bytes: 8193 pixels need 1025 bytes and take 1028. The data is complete,
    // so a refusal can only come from the size.
    const size_t stride = AlignUp((static_cast<size_t>(width) + 7) / 8, 4);
    return Bmp{width, height, 1, Bytes(stride * static_cast<size_t>(height)), {0xFF0000, 0x00FF00}}.File();
  };
  // Held outside the pool, whose peak tells whether a decoder allocated.
  Pixels pixels(512 * 512);
  Bitmap wide = Bitmap::Over(pixels, 8200, 16);
  const Bytes wideJpeg = EncodeJpeg(wide);
  // Noise leaves enough data for as many blocks as the frame claims, so that only the limit can stop it.
  std::mt19937 random;
  for (Pixel& pixel : pixels) pixel = kBlack | (random() & 0xFFFFFF);
  Bitmap noise = Bitmap::Over(pixels, 512, 512);
  Bytes vastJpeg = EncodeJpeg(noise);
  const uint8_t frameMarker[] = {0xFF, 0xC0};
  const auto size = std::search(vastJpeg.begin(), vastJpeg.end(), frameMarker, frameMarker + 2) + 5;
  // Claims 0x1001, or 4097, pixels each way.
  std::copy_n(Bytes{0x10, 0x01, 0x10, 0x01}.begin(), 4, size);

  // A side may be 8192 at most and the area 4096 * 4096. The first size breaks only the side's
  // limit, the second only the area's.
  for (const auto& [width, height] : {std::pair{8193, 1}, {4097, 4096}})
    ExpectRefused(DecodeBmpPicture, bmp(width, height));
  ExpectRefused(DecodeJpegRgb, vastJpeg);
  ExpectRefused(DecodeJpegRgb, wideJpeg);
  ExpectRefused(DecodePng, Png{PNG_COLOR_TYPE_GRAY, 8, Bytes(8194), {}, {}, 8193, 1}.File());

  for (const auto& [width, height] : {std::pair{8192, 1}, {4096, 4096}})
    EXPECT_OK(DecodeBmpPicture(bmp(width, height)));
  // The logo decoders have to accept the very sizes that were refused above.
  for (const auto& [width, height] : {std::pair{8193, 1}, {4097, 4096}}) EXPECT_OK(DecodeBmp(bmp(width, height)));
  EXPECT_OK(DecodeJpeg(wideJpeg));
}

TEST_F(DecodersTest, TheStartOfAFileTellsOfAPictureBeyondTheLimit) {
  // Writes a JPEG only up to the width in its frame header, after another segment that has to be
  // skipped. Fill bytes of 0xFF may stand before a marker.
  const auto jpeg = [](uint16_t width, uint16_t height, size_t fillBytes = 0) {
    ByteWriter out;
    out.Bytes(Bytes{0xFF, 0xD8, 0xFF, 0xE1}).BigU16(6).Zeros(4).Bytes(Bytes(fillBytes, 0xFF));
    out.Bytes(Bytes{0xFF, 0xC2}).BigU16(17).U8(8);
    return out.BigU16(height).BigU16(width).Take();
  };
  const Bytes wideJpeg = jpeg(8193, 1);
  // 8192 by 2048 is exactly the area allowed and passes. The negative height counts by its size. A
  // start that ends one byte before the width is complete tells nothing yet, so the answer is no.
  const std::pair<Bytes, bool> cases[] = {
      {Png{PNG_COLOR_TYPE_GRAY, 8, {0, 1, 2}, {}, {}, 4097, 4096}.File(), true},
      {Png{PNG_COLOR_TYPE_GRAY, 8, {0, 1, 2}}.File(), false},
      {Bmp{1, -8193, 1, {}}.File(), true},
      {Bmp{4096, 4096, 1, {}}.File(), false},
      {wideJpeg, true},
      {jpeg(8192, 2048), false},
      {jpeg(8193, 1, 3), true},
      {ToBytes(ByteSpan{wideJpeg}.first(wideJpeg.size() - 1)), false},
      {Bytes{'B'}, false},
  };
  for (const auto& [start, oversized] : cases) EXPECT_EQ(IsOversizedPicture(start), oversized) << start.size();
}

TEST_F(DecodersTest, LackOfMemoryIsNotMistakenForABadFile) {
  Bitmap logo = Logo(20, 20);
  // Not even two pixels fit in a block now. These valid files must report the lack of memory, not
  // kUnsupported.
  pool.LimitBlockSize(4);
  EXPECT_EQ(DecodeJpeg(EncodeJpeg(logo)).status(), Status::kOutOfResources);
  EXPECT_EQ(DecodeBmp(Bmp{2, 1, 32, Bytes(8)}.File()).status(), Status::kOutOfResources);
  EXPECT_EQ(DecodePng(Png{PNG_COLOR_TYPE_GRAY, 8, {0, 1, 2}}.File()).status(), Status::kOutOfResources);
}

TEST_F(DecodersTest, LogoScalerRepeatsTheLastColumnAndRowAndKeepsAlpha) {
  Pixels corners{0xFF000000, 0xFF000064, 0xFF00C800, 0xFF280000};
  const Bitmap source = Bitmap::Over(corners, 2, 2);
  Pixels scaled(16, 0x07FFFFFF);
  Bitmap destination = Bitmap::Over(scaled, 4, 4);
  ScaleImageBilinear(source, destination);
  // Columns 0 to 3 read the source at 0, 0.5, 1 and 1.5. Past the last column it repeats, so the
  // first row's blue goes 0, 0x32, 0x64, 0x64. The alpha of 7 is the destination's, although the
  // source is opaque.
  const Pixels expected{0x07000000, 0x07000032, 0x07000064, 0x07000064, 0x07006400, 0x070A3219, 0x07140032, 0x07140032,
                        0x0700C800, 0x07146400, 0x07280000, 0x07280000, 0x0700C800, 0x07146400, 0x07280000, 0x07280000};
  EXPECT_EQ(scaled, expected);

  Bitmap empty;
  // An empty bitmap on either side must leave the destination as it was.
  ScaleImageBilinear(source, empty);
  ScaleImageBilinear(empty, destination);
  EXPECT_EQ(scaled, expected);
}

}  // namespace
}  // namespace zorv::test
