#include "base/byte_reader.h"

namespace zorv {

Status ByteReader::Seek(size_t offset) {
  if (offset > bytes_.size()) return Status::kBadBufferSize;
  offset_ = offset;
  return Status::kSuccess;
}

Result<Text> ByteReader::Utf16z() {
  Text text = TextFromBytes(bytes_.subspan(offset_));
  TRY(Skip((text.size() + 1) * sizeof(char16_t)));
  return text;
}

Result<std::string_view> ByteReader::Asciiz() {
  const std::string_view text = AsciiFromBytes(bytes_.subspan(offset_));
  TRY(Skip(text.size() + 1));
  return text;
}

}  // namespace zorv
