// The one way to read bytes that come from outside. Reading past the end gives kBadBufferSize and consumes nothing.
#pragma once

#include <string>

#include "base/bytes.h"
#include "base/result.h"
#include "base/text.h"

namespace zorv {

class ByteReader {
 public:
  explicit ByteReader(ByteSpan bytes) : bytes_(bytes) {}

  size_t offset() const { return offset_; }
  size_t remaining() const { return bytes_.size() - offset_; }
  bool atEnd() const { return remaining() == 0; }

  Result<ByteSpan> Bytes(size_t count) {
    if (count > remaining()) return Status::kBadBufferSize;
    offset_ += count;
    return bytes_.subspan(offset_ - count, count);
  }
  ByteSpan Rest() { return *Bytes(remaining()); }

  Status Skip(size_t count) { return Bytes(count).status(); }
  Status Seek(size_t offset);

  // Any plain object, at any alignment.
  template <PlainData T>
  Result<T> Read() {
    T object;
    __builtin_memcpy(&object, TRY(Bytes(sizeof object)).data(), sizeof object);
    return object;
  }

  Result<uint8_t> U8() { return Read<uint8_t>(); }
  Result<uint16_t> U16() { return Read<uint16_t>(); }
  Result<uint32_t> U32() { return Read<uint32_t>(); }
  Result<uint64_t> U64() { return Read<uint64_t>(); }
  Result<uint16_t> BigU16() { return __builtin_bswap16(TRY(U16())); }
  Result<uint32_t> BigU32() { return __builtin_bswap32(TRY(U32())); }

  // A text with its terminator, which must be there.
  Result<Text> Utf16z();
  Result<std::string_view> Asciiz();

 private:
  ByteSpan bytes_;
  size_t offset_ = 0;
};

template <PlainData T>
Result<T> ReadAt(ByteSpan bytes, size_t offset = 0) {
  return ByteReader{Clip(bytes, offset)}.Read<T>();
}

}  // namespace zorv
