// The one DNS question that we ask, and the check of its answer.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"
#include "uefi/net/types.h"

namespace zorv::net {

// Asks for the A record. A last dot only ends the name. kInvalidParameter when a label is empty or over 31
// characters, or the query over 128 bytes.
Result<std::vector<uint8_t>> BuildDnsQuery(uint16_t id, std::string_view hostName);

// The first address in a response to `query`. The log says why there is none.
std::optional<efi::Ip4Address> DNSCheckResponse(ByteSpan response, ByteSpan query);

}  // namespace zorv::net
