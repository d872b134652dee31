// The text of our one HTTP request, and the header of its response.
#pragma once

#include <optional>
#include <string>

#include "base/result.h"

namespace zorv::net {

// kInvalidParameter when the path is over 127 characters, or it or the host name holds a control character.
Result<std::string> BuildGetRequest(std::string_view hostName, std::string_view path);

enum class ContentCoding { kIdentity, kGzip, kDeflate };

// How the body that follows a header comes.
struct ResponseHeader {
  // Of the body as it comes over the connection. None when it is chunked.
  std::optional<uint64_t> length;
  ContentCoding coding = ContentCoding::kIdentity;

  bool chunked() const { return !length; }
  bool operator==(const ResponseHeader&) const = default;
};

// An error unless the status is 200 and the body has its length given or comes in chunks, in a coding that we can undo.
Result<ResponseHeader> ParseResponseHeader(std::string_view header);

}  // namespace zorv::net
