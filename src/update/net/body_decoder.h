// Turns the body of a response, in the pieces in which it comes over the connection, into its content: it takes the
// chunks apart, undoes the compression, and holds the content to a size limit.
#pragma once

#include <array>
#include <memory>
#include <string>

#include "base/memory.h"
#include "update/net/http_message.h"

struct z_stream_s;

namespace zorv::net {

class BodyDecoder {
 public:
  // `limit` bounds the content, and the body as it comes. kBadBufferSize when a given length is over it.
  static Result<BodyDecoder> Create(const ResponseHeader& header, size_t limit);
  BodyDecoder(BodyDecoder&&) noexcept;
  BodyDecoder& operator=(BodyDecoder&&) noexcept;
  ~BodyDecoder();

  // Takes the next bytes from the connection. What follows the end of the body is dropped. kBadBufferSize when the
  // content grows over the limit, kProtocolError for broken chunks and kCompromisedData for broken compression.
  Status Feed(ByteSpan bytes);
  // The server has closed the connection: the end of a body that has neither a length nor chunks, and too early for
  // any other, which gets kConnectionFin.
  Status EndOfConnection();
  // The end of the body has come.
  bool done() const { return framing_ == Framing::kDone; }
  // Bytes of the body so far, less the framing of its chunks.
  uint64_t received() const { return received_; }

  // Once done. kCompromisedData when the compressed stream ends early.
  Result<Buffer> Finish() &&;

 private:
  enum class Framing { kLength, kUntilClose, kChunkSize, kChunkData, kChunkEnd, kTrailer, kDone };
  struct StreamEnder {
    void operator()(z_stream_s* stream) const;
  };

  BodyDecoder(Framing framing, ContentCoding coding, size_t limit)
      : framing_(framing), coding_(coding), limit_(limit) {}

  Status TakeLine(ByteSpan& bytes);
  Status OnLine(std::string_view line);
  Status TakeData(ByteSpan& bytes);
  Status Decode(ByteSpan data);
  Status StartInflating(int windowBits);
  Status Inflate(ByteSpan data);
  Status Append(ByteSpan data);
  Status Grow();

  Framing framing_;
  ContentCoding coding_;
  size_t limit_;
  // Of the running chunk, or of the whole body when its length is given.
  uint64_t remaining_ = 0;
  uint64_t received_ = 0;
  std::string line_;

  // A deflated stream may come with or without its zlib wrapper; its first two bytes tell which.
  std::array<uint8_t, 2> start_{};
  size_t startSize_ = 0;
  std::unique_ptr<z_stream_s, StreamEnder> stream_;
  // Of the last gzip member, or of the one deflated stream. A gzip body may hold a series of members.
  bool streamEnded_ = false;

  Buffer content_;
  size_t contentSize_ = 0;
};

}  // namespace zorv::net
