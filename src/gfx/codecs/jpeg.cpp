/*
 * Decodes the coded data of a JPEG file into an opaque bitmap. Decode has the segments read into a
 * frame, weighs the claimed size against the bytes present, and only then allocates and runs
 * ScanDecoder. For each unit, ReadUnit decodes the blocks and transforms them to samples in place,
 * and WriteUnit turns these into pixels before the next unit overwrites them.
 */
#include <memory>

#include "gfx/codecs/jpeg_frame.h"
#include "gfx/codecs/jpeg_samples.h"
#include "gfx/decoders.h"

namespace zorv::gfx {
namespace {

constexpr int kSide = kJpegBlockSide;

// For each place of the zig-zag order, its index in a block stored column by column.
constexpr auto kZigZag = [] {
  std::array<uint8_t, kSide * kSide> order{};
  size_t next = 0;
  for (int diagonal = 0; diagonal < 2 * kSide - 1; ++diagonal) {
    for (int step = 0; step <= diagonal; ++step) {
      // Odd diagonals run downwards and even ones upwards. Diagonal 1 visits row 0, column 1
      // (index 8) and then row 1, column 0 (index 1).
      const int row = diagonal % 2 ? step : diagonal - step;
      const int column = diagonal - row;
      // The longer diagonals stick out of the block; places outside it are passed over.
      if (row < kSide && column < kSide) order[next++] = static_cast<uint8_t>(column * kSide + row);
    }
  }
  return order;
}();

// Decodes the scan one unit at a time: one or four luminance blocks, then one block of each chrominance.
class ScanDecoder {
 public:
  explicit ScanDecoder(const JpegFrame& frame)
      : frame_(frame), in_(frame.scan), blocksAcross_(frame.halfChroma ? 2 : 1) {}

  // A block takes at least two bits, so a short file cannot make us allocate for a huge picture.
  bool IsPlausible() const {
    // Units at the right and bottom edge are coded whole, so the size is rounded up to full units.
    const int64_t width = AlignUp(frame_.width, unitSide());
    const int64_t height = AlignUp(frame_.height, unitSide());
    // At two bits a block, one byte covers at most four blocks or 256 pixels, so 1600 x 1600 needs
    // a scan of 10000 bytes. Chrominance is left out of the count.
    return Bitmap::IsValidSize(width, height) &&
           static_cast<size_t>(width * height) / (kSide * kSide * 4) <= frame_.scan.size();
  }

  Status Decode(Bitmap& bitmap) {
    unsigned units = 0;
    for (int top = 0; top < frame_.height; top += unitSide()) {
      for (int left = 0; left < frame_.width; left += unitSide()) {
        if (!ReadUnit()) return Status::kUnsupported;
        WriteUnit(bitmap, left, top);
        // The first test also guards the division against an interval of zero. The predictors
        // start again from zero only if a restart marker was really found.
        if (frame_.restartInterval != 0 && ++units % frame_.restartInterval == 0 && in_.Restart()) predictors_ = {};
      }
    }
    return Status::kSuccess;
  }

 private:
  // The last DC value of each component; the file stores only the difference from it.
  struct Predictors {
    int16_t y, cb, cr;
  };

  int unitSide() const { return blocksAcross_ * kSide; }

  bool ReadUnit() {
    for (int i = 0; i < blocksAcross_ * blocksAcross_; ++i) {
      if (!ReadBlock(frame_.luminance, predictors_.y, y_[i])) return false;
    }
    // One check per unit is enough, because the reader delivers zeros after the data ends.
    return ReadBlock(frame_.chrominance, predictors_.cb, cb_) && ReadBlock(frame_.chrominance, predictors_.cr, cr_) &&
           !in_.overrun();
  }

  // A symbol holds the number of zeros to skip in its high nibble and the size of the value in its low one.
  bool ReadBlock(const JpegTables& tables, int16_t& predictor, JpegBlock& block) {
    constexpr int kEndOfBlock = 0;
    in_.Fill();
    int symbol = tables.dc.Decode(in_);
    if (symbol == JpegHuffmanTable::kNoSymbol) return false;
    predictor = static_cast<int16_t>(predictor + in_.Value(symbol & 0xF));
    // Also clears the other coefficients. The loop below relies on that, as it skips zeros and the
    // block still holds samples of the previous unit.
    block = {static_cast<int16_t>(predictor * tables.quantization[0])};

    size_t index = 1;
    for (; index < block.size(); ++index) {
      in_.Fill();
      symbol = tables.ac.Decode(in_);
      if (symbol == kEndOfBlock) break;
      if (symbol == JpegHuffmanTable::kNoSymbol) return false;
      // Symbol 0x23 at index 1 skips two zeros and puts a 3-bit value at index 3. Symbol 0xF0
      // needs no case of its own: it skips 15, writes a zero value, and the loop steps on, 16
      // places in all.
      index += static_cast<size_t>(symbol >> 4);
      if (index >= block.size()) return false;
      // Quantization follows the order of the file, hence `index` there and kZigZag for the block.
      block[kZigZag[index]] = static_cast<int16_t>(in_.Value(symbol & 0xF) * tables.quantization[index]);
    }
    // No coefficient came after the first, so the block is one flat colour and a simpler transform
    // will do.
    if (index == 1) {
      JpegInverseDctOfFlatBlock(block);
    } else {
      JpegInverseDct(block);
    }
    return true;
  }

  void WriteUnit(Bitmap& bitmap, int left, int top) const {
    const int width = std::min(unitSide(), bitmap.width() - left);
    const int height = std::min(unitSide(), bitmap.height() - top);
    const int chromaShift = frame_.halfChroma ? 1 : 0;
    for (int y = 0; y < height; ++y) {
      Pixel* row = bitmap.row(top + y) + left;
      Pixel atEdge[2 * kSide];
      // The conversion works on kSide pixels at a time. A unit cut off by the right edge goes
      // through a buffer so that nothing is written past the row.
      Pixel* pixels = width == unitSide() ? row : atEdge;
      for (int x = 0; x < width; x += kSide) {
        // With halved chrominance, y = 9 and x = 8 select luminance block 3, its row 1, and
        // chrominance sample 4 * 8 + 4 = 36.
        const JpegBlock& luminance = y_[y / kSide * blocksAcross_ + x / kSide];
        const int chroma = (y >> chromaShift) * kSide + (x >> chromaShift);
        JpegYCbCrToRgb(luminance.data() + y % kSide * kSide, cb_.data() + chroma, cr_.data() + chroma,
                       frame_.halfChroma, pixels + x);
      }
      if (pixels != row) std::copy_n(pixels, width, row);
    }
  }

  const JpegFrame& frame_;
  JpegBitReader in_;
  int blocksAcross_;
  Predictors predictors_{};
  JpegBlock y_[4];
  JpegBlock cb_;
  JpegBlock cr_;
};

Result<Bitmap> Decode(ByteSpan file, JpegUse use) {
  // On the heap because the frame holds four Huffman tables with 512 shortcuts each.
  const auto frame = std::make_unique<JpegFrame>();
  TRY(ReadJpegFrame(file, use, *frame));
  if (use == JpegUse::kPicture && !IsPictureSize(frame->width, frame->height)) return Status::kUnsupported;
  ScanDecoder scan(*frame);
  if (!scan.IsPlausible()) return Status::kUnsupported;
  Bitmap bitmap = TRY(Bitmap::Create(frame->width, frame->height));
  bitmap.SetOpaque(true);
  TRY(scan.Decode(bitmap));
  return bitmap;
}

}  // namespace

Result<Bitmap> DecodeJpeg(ByteSpan file) { return Decode(file, JpegUse::kLogo); }

Result<Bitmap> DecodeJpegRgb(ByteSpan file) { return Decode(file, JpegUse::kPicture); }

}  // namespace zorv::gfx
