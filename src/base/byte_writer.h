// Builds a variable, file header or packet field by field.
#pragma once

#include <vector>

#include "base/bytes.h"
#include "base/text.h"

namespace zorv {

class ByteWriter {
 public:
  ByteWriter& Bytes(ByteSpan bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
  }
  ByteWriter& Zeros(size_t count) {
    bytes_.resize(bytes_.size() + count);
    return *this;
  }
  template <PlainData T>
  ByteWriter& Write(const T& object) {
    return Bytes(BytesOf(object));
  }

  ByteWriter& U8(uint8_t value) { return Write(value); }
  ByteWriter& U16(uint16_t value) { return Write(value); }
  ByteWriter& U32(uint32_t value) { return Write(value); }
  ByteWriter& U64(uint64_t value) { return Write(value); }
  ByteWriter& BigU16(uint16_t value) { return U16(__builtin_bswap16(value)); }
  ByteWriter& BigU32(uint32_t value) { return U32(__builtin_bswap32(value)); }
  ByteWriter& Utf16z(TextView text) { return Bytes(ElementBytes(text)).U16(0); }
  ByteWriter& Ascii(std::string_view text) { return Bytes(ElementBytes(text)); }

  // Fills in a field, such as a length, that was written before its value was known.
  template <PlainData T>
  void Patch(size_t offset, const T& object) {
    CopyBytes(Clip(MutableByteSpan{bytes_}, offset), BytesOf(object));
  }

  size_t size() const { return bytes_.size(); }
  ByteSpan bytes() const { return bytes_; }
  std::vector<uint8_t> Take() { return std::move(bytes_); }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace zorv
