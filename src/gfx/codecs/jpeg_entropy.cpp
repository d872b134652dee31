/*
 * Supplies the bits of a scan and turns them into symbols. Refill tops up a 64-bit buffer and
 * drops stuffed bytes, while DecodeLong handles codes too long for the shortcuts that
 * JpegBuildHuffmanTable lays out.
 */
#include "gfx/codecs/jpeg_entropy.h"

#include <algorithm>

#include "gfx/codecs/jpeg_frame.h"

namespace zorv::gfx {

// A data byte of FF is followed by 00; FF before anything else starts a marker.
void JpegBitReader::Refill() {
  for (; count_ <= 56; count_ += 8) {
    const size_t left = data_.size() - offset_;
    if (left > 0 && data_[offset_] != kJpegMarkerPrefix) {
      bits_ |= uint64_t{data_[offset_++]} << (56 - count_);
    } else if (left > 1 && data_[offset_ + 1] == 0) {
      bits_ |= uint64_t{kJpegMarkerPrefix} << (56 - count_);
      offset_ += 2;
    } else {
      // Counts zeros that stand in for data. The offset stays at the marker, where Restart looks
      // for it.
      invented_ += 8;
    }
  }
}

bool JpegBitReader::Restart() {
  // A whole byte of real bits is still unused, so the marker is not next.
  if (count_ - invented_ >= 8) return false;
  size_t code = offset_;
  while (code < data_.size() && data_[code] == kJpegMarkerPrefix) ++code;
  if (code == offset_ || code == data_.size() || !IsJpegRestartMarker(data_[code])) return false;
  *this = JpegBitReader(data_.subspan(code + 1));
  return true;
}

int JpegHuffmanTable::DecodeLong(JpegBitReader& in) const {
  for (int length = kShortcutBits + 1; length <= kMaxLength; ++length) {
    const CodeRange& range = ranges_[static_cast<size_t>(length)];
    // A code below the range wraps around to a huge index, so one comparison checks both ends.
    const uint32_t index = in.Peek(length) - range.first;
    if (index >= range.symbols.size()) continue;
    in.Drop(length);
    return range.symbols[index];
  }
  return kNoSymbol;
}

Status JpegBuildHuffmanTable(ByteReader& in, JpegHuffmanTable& table) {
  using Table = JpegHuffmanTable;
  const ByteSpan counts = TRY(in.Bytes(Table::kMaxLength));
  table = {};
  uint32_t code = 0;
  for (uint8_t length = 1; length <= Table::kMaxLength; ++length, code *= 2) {
    const ByteSpan symbols = TRY(in.Bytes(counts[length - 1u]));
    // More codes than this length can express.
    if (code + symbols.size() > 1u << length) return Status::kUnsupported;
    table.ranges_[length] = {code, symbols};
    for (const uint8_t symbol : symbols) {
      if (const int spare = Table::kShortcutBits - length; spare >= 0) {
        // Every 9-bit pattern that begins with the code gets an entry: code 5 of length 7 fills 20
        // to 23.
        std::fill_n(table.shortcuts_.begin() + (code << spare), 1 << spare, Table::Shortcut{length, symbol});
      }
      ++code;
    }
  }
  table.defined_ = true;
  return Status::kSuccess;
}

}  // namespace zorv::gfx
