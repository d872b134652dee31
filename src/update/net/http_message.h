// The text of our one HTTP request, and the header of its response.
#pragma once

#include <optional>
#include <string>

#include "base/result.h"

namespace zorv::net {

// kInvalidParameter when the path is over 127 characters, or it or the host name holds a control character.
Result<std::string> BuildGetRequest(std::string_view hostName, std::string_view path);

enum class ContentCoding { kIdentity, kGzip, kDeflate };

// How the body that follows a header comes. With neither a length nor chunks, the server's close ends it.
struct ResponseHeader {
  // Of the body as it comes over the connection, when it is given and no chunks override it.
  std::optional<uint64_t> length;
  ContentCoding coding = ContentCoding::kIdentity;
  bool chunked = false;

  bool endsWithTheConnection() const { return !chunked && !length; }
  bool operator==(const ResponseHeader&) const = default;
};

// A 1xx response that only says the final one is still to come, after its own blank line. A 101 is not one: it
// would switch the connection to another protocol, which we never ask for.
bool IsInterimResponse(std::string_view header);

// An error unless the status is 200 and the body comes in a coding that we can undo.
Result<ResponseHeader> ParseResponseHeader(std::string_view header);

}  // namespace zorv::net
