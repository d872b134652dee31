#include "update/net/body_decoder.h"

#include <zlib.h>

#include <algorithm>

#include "base/text.h"

namespace zorv::net {
namespace {

// A chunk's size line, with any extension, or a trailer field.
constexpr size_t kLongestLine = 1024;
constexpr size_t kMostSizeDigits = 16;
constexpr size_t kFirstRoom = 64 << 10;
constexpr int kGzipWindow = 16 + MAX_WBITS;

// RFC 1950: a deflate method, a window that zlib knows, and a check over both bytes.
bool HasZlibWrapper(const std::array<uint8_t, 2>& start) {
  return (start[0] & 0x0F) == Z_DEFLATED && (start[0] >> 4) <= MAX_WBITS - 8 && (start[0] << 8 | start[1]) % 31 == 0;
}

}  // namespace

void BodyDecoder::StreamEnder::operator()(z_stream_s* stream) const {
  inflateEnd(stream);
  delete stream;
}

Result<BodyDecoder> BodyDecoder::Create(const ResponseHeader& header, size_t limit) {
  if (header.length > limit) return Status::kBadBufferSize;
  const Framing framing = header.chunked                   ? Framing::kChunkSize
                          : header.endsWithTheConnection() ? Framing::kUntilClose
                                                           : Framing::kLength;
  BodyDecoder decoder{framing, header.coding, limit};
  decoder.remaining_ = header.length.value_or(0);
  if (decoder.framing_ == Framing::kLength && decoder.remaining_ == 0) decoder.framing_ = Framing::kDone;
  // A plain body of a known length needs room for no more than that.
  const bool known = header.coding == ContentCoding::kIdentity && header.length;
  decoder.content_ = TRY(Buffer::Uninitialized(known ? *header.length : std::min(kFirstRoom, limit)));
  if (header.coding == ContentCoding::kGzip) TRY(decoder.StartInflating(kGzipWindow));
  return decoder;
}

BodyDecoder::BodyDecoder(BodyDecoder&&) noexcept = default;
BodyDecoder& BodyDecoder::operator=(BodyDecoder&&) noexcept = default;
BodyDecoder::~BodyDecoder() = default;

Status BodyDecoder::Feed(ByteSpan bytes) {
  while (!bytes.empty() && !done()) {
    switch (framing_) {
      case Framing::kLength:
      case Framing::kUntilClose:
      case Framing::kChunkData:
        TRY(TakeData(bytes));
        break;
      default:
        TRY(TakeLine(bytes));
    }
  }
  return Status::kSuccess;
}

Status BodyDecoder::TakeLine(ByteSpan& bytes) {
  const auto end = std::find(bytes.begin(), bytes.end(), '\n');
  const size_t taken = static_cast<size_t>(end - bytes.begin());
  if (line_.size() + taken > kLongestLine) return Status::kProtocolError;
  line_.append(bytes.begin(), end);
  if (end == bytes.end()) {
    bytes = {};
    return Status::kSuccess;
  }
  bytes = bytes.subspan(taken + 1);
  std::string_view line = line_;
  if (line.ends_with('\r')) line.remove_suffix(1);
  const Status status = OnLine(line);
  line_.clear();
  return status;
}

Status BodyDecoder::OnLine(std::string_view line) {
  switch (framing_) {
    case Framing::kChunkSize: {
      uint64_t size = 0;
      size_t digits = 0;
      for (; digits < line.size() && HexDigitValue(static_cast<unsigned char>(line[digits])) >= 0; ++digits) {
        if (digits == kMostSizeDigits) return Status::kBadBufferSize;
        size = size << 4 | static_cast<uint64_t>(HexDigitValue(static_cast<unsigned char>(line[digits])));
      }
      const std::string_view rest = line.substr(digits);
      if (digits == 0 || (!rest.empty() && rest.front() != ';' && rest.front() != ' ' && rest.front() != '\t')) {
        return Status::kProtocolError;
      }
      // A size that could never be filled fails now rather than at the end of the connection.
      if (size > limit_ - std::min<uint64_t>(received_, limit_)) return Status::kBadBufferSize;
      remaining_ = size;
      framing_ = size == 0 ? Framing::kTrailer : Framing::kChunkData;
      return Status::kSuccess;
    }
    case Framing::kChunkEnd:
      if (!line.empty()) return Status::kProtocolError;
      framing_ = Framing::kChunkSize;
      return Status::kSuccess;
    case Framing::kTrailer:
      if (line.empty()) framing_ = Framing::kDone;
      return Status::kSuccess;
    default:
      return Status::kProtocolError;
  }
}

Status BodyDecoder::EndOfConnection() {
  if (done()) return Status::kSuccess;
  if (framing_ != Framing::kUntilClose) return Status::kConnectionFin;
  framing_ = Framing::kDone;
  return Status::kSuccess;
}

Status BodyDecoder::TakeData(ByteSpan& bytes) {
  const bool untilClose = framing_ == Framing::kUntilClose;
  const size_t size = untilClose ? bytes.size() : static_cast<size_t>(std::min<uint64_t>(remaining_, bytes.size()));
  if (size > limit_ - received_) return Status::kBadBufferSize;
  TRY(Decode(bytes.first(size)));
  bytes = bytes.subspan(size);
  received_ += size;
  if (untilClose) return Status::kSuccess;
  remaining_ -= size;
  if (remaining_ == 0) framing_ = framing_ == Framing::kLength ? Framing::kDone : Framing::kChunkEnd;
  return Status::kSuccess;
}

Status BodyDecoder::Decode(ByteSpan data) {
  if (coding_ == ContentCoding::kIdentity) return Append(data);
  if (!stream_) {
    const size_t taken = CopyBytes(MutableByteSpan{start_}.subspan(startSize_), data);
    startSize_ += taken;
    data = data.subspan(taken);
    if (startSize_ < start_.size()) return Status::kSuccess;
    TRY(StartInflating(HasZlibWrapper(start_) ? MAX_WBITS : -MAX_WBITS));
    TRY(Inflate(start_));
  }
  return Inflate(data);
}

Status BodyDecoder::StartInflating(int windowBits) {
  stream_.reset(new z_stream{});
  if (inflateInit2(stream_.get(), windowBits) == Z_OK) return Status::kSuccess;
  // inflateEnd is harmless on a stream that never started.
  stream_.reset();
  return Status::kOutOfResources;
}

Status BodyDecoder::Inflate(ByteSpan data) {
  z_stream& stream = *stream_;
  stream.next_in = const_cast<uint8_t*>(data.data());
  stream.avail_in = static_cast<uInt>(data.size());
  // Output can still be waiting when the input is used up.
  for (bool full = false; stream.avail_in > 0 || full;) {
    if (streamEnded_) {
      // Compressed data that goes on after its end is no part of this body, unless it starts the next gzip member.
      if (coding_ != ContentCoding::kGzip) return Status::kCompromisedData;
      if (inflateReset(&stream) != Z_OK) return Status::kCompromisedData;
      streamEnded_ = false;
    }
    if (contentSize_ == content_.size()) TRY(Grow());
    const MutableByteSpan room = content_.span().subspan(contentSize_);
    stream.next_out = room.data();
    stream.avail_out = static_cast<uInt>(room.size());
    const int result = inflate(&stream, Z_NO_FLUSH);
    contentSize_ += room.size() - stream.avail_out;
    full = stream.avail_out == 0;
    if (result == Z_STREAM_END) {
      streamEnded_ = true;
      full = false;
    } else if (result == Z_MEM_ERROR) {
      return Status::kOutOfResources;
    } else if (result != Z_OK && result != Z_BUF_ERROR) {
      return Status::kCompromisedData;
    }
  }
  return Status::kSuccess;
}

Status BodyDecoder::Append(ByteSpan data) {
  while (content_.size() - contentSize_ < data.size()) TRY(Grow());
  contentSize_ += CopyBytes(content_.span().subspan(contentSize_), data);
  return Status::kSuccess;
}

Status BodyDecoder::Grow() {
  if (content_.size() >= limit_) return Status::kBadBufferSize;
  return content_.Resize(std::min(std::max(content_.size() * 2, kFirstRoom), limit_));
}

Result<Buffer> BodyDecoder::Finish() && {
  if (!done()) return Status::kProtocolError;
  if (coding_ != ContentCoding::kIdentity && !streamEnded_) return Status::kCompromisedData;
  TRY(content_.Resize(contentSize_));
  return std::move(content_);
}

}  // namespace zorv::net
