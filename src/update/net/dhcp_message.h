// What a DHCP server offers in a message of its own: the address, and the mask and router of its options. The
// platform's driver runs DHCP; this only lets the log say what it was offered.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "uefi/net/types.h"

namespace zorv::net {

struct OfferedLease {
  efi::Ip4Address address;
  // 0.0.0.0 where the message leaves them out.
  efi::Ip4Address mask;
  efi::Ip4Address router;
};

// `message` starts with the BOOTP header. Nothing for one that is cut short, lacks the magic cookie, or whose options
// run past its end.
std::optional<OfferedLease> ReadOfferedLease(ByteSpan message);

}  // namespace zorv::net
