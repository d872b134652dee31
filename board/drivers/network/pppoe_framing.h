// Turns the Ethernet frames of an IPv4 stack into those of a PPPoE session, and back.
#pragma once

#include <optional>
#include <vector>

#include "base/bytes.h"
#include "uefi/board/pppoe_data.h"

namespace zorv::board {

using Frame = std::vector<uint8_t>;

inline constexpr size_t kEthernetHeaderSize = 14;
inline constexpr uint16_t kEtherTypeIpv4 = 0x0800;
inline constexpr uint16_t kEtherTypeArp = 0x0806;

// Lowers the segment size that a TCP SYN offers, since the session leaves eight bytes less room. Nothing for a datagram
// that does not fit.
std::optional<Frame> WrapDatagram(const efi::ZorvPppoeData& session, ByteSpan datagram);

// Nothing unless `frame` is the session's and carries IPv4.
std::optional<Frame> UnwrapDatagram(const efi::ZorvPppoeData& session, ByteSpan frame);

// Says that whichever host is asked for is the concentrator, the only one there is. Nothing for other ARP packets.
std::optional<Frame> AnswerArpRequest(const efi::ZorvPppoeData& session, ByteSpan packet);

}  // namespace zorv::board
