// The Huffman-coded data of a baseline JPEG scan (ITU-T T.81, annexes C and F).
#pragma once

#include <array>

#include "base/byte_reader.h"

namespace zorv::gfx {

// Delivers bits from the most significant down, and zeros once a marker or the end of the file is reached.
class JpegBitReader {
 public:
  explicit JpegBitReader(ByteSpan data) : data_(data) {}

  // Makes at least 32 bits ready: enough for a code and its value.
  void Fill() {
    if (count_ < 32) Refill();
  }
  uint32_t Peek(int count) const { return static_cast<uint32_t>(bits_ >> (64 - count)); }
  void Drop(int count) {
    bits_ <<= count;
    count_ -= count;
  }
  // A signed value of `size` bits, at most 15.
  int Value(int size) {
    if (size == 0) return 0;
    const int value = static_cast<int>(Peek(size));
    Drop(size);
    return value >> (size - 1) ? value : value - (1 << size) + 1;
  }

  // Whether more bits were used than the data holds.
  bool overrun() const { return count_ < invented_; }
  // Moves past a restart marker if that is what comes next.
  bool Restart();

 private:
  void Refill();

  ByteSpan data_;
  size_t offset_ = 0;
  uint64_t bits_ = 0;
  int count_ = 0;
  int invented_ = 0;
};

class JpegHuffmanTable {
 public:
  static constexpr int kNoSymbol = -1;

  bool defined() const { return defined_; }

  int Decode(JpegBitReader& in) const {
    const Shortcut shortcut = shortcuts_[in.Peek(kShortcutBits)];
    if (shortcut.length == 0) return DecodeLong(in);
    in.Drop(shortcut.length);
    return shortcut.symbol;
  }

 private:
  friend Status JpegBuildHuffmanTable(ByteReader& in, JpegHuffmanTable& table);

  static constexpr int kMaxLength = 16;
  static constexpr int kShortcutBits = 9;

  struct Shortcut {
    uint8_t length;
    uint8_t symbol;
  };
  // The codes of one length are consecutive numbers.
  struct CodeRange {
    uint32_t first;
    ByteSpan symbols;
  };

  int DecodeLong(JpegBitReader& in) const;

  bool defined_ = false;
  std::array<Shortcut, 1 << kShortcutBits> shortcuts_{};
  std::array<CodeRange, kMaxLength + 1> ranges_{};
};

// Reads the sixteen counts and the symbols. The table refers to the bytes that were read.
Status JpegBuildHuffmanTable(ByteReader& in, JpegHuffmanTable& table);

}  // namespace zorv::gfx
