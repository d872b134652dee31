// The text of our one HTTP request, and the header of its response.
#pragma once

#include <string>

#include "base/result.h"

namespace zorv::net {

// kInvalidParameter when the path is over 127 characters, or it or the host name holds a control character.
Result<std::string> BuildGetRequest(std::string_view hostName, std::string_view path);

// The length of the body that follows `header`. An error unless the status is 200 and the body comes as it is, neither
// chunked nor compressed, with its length given.
Result<uint64_t> ParseResponseHeader(std::string_view header);

}  // namespace zorv::net
