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

// The largest datagram that goes to the peer: its MRU, and never more than the session holds.
size_t SessionMtu(const efi::ZorvPppoeData& session);

// The session frames of one datagram. One that is larger than the peer takes is cut into fragments (RFC 791), as a
// router would; a TCP SYN's offered segment size is lowered to what fits. Nothing for a datagram that is too large and
// may not be cut, or whose header does not say how.
std::vector<Frame> WrapDatagram(const efi::ZorvPppoeData& session, ByteSpan datagram);

// Nothing unless `frame` is the session's and carries IPv4. A TCP SYN's offered segment size is lowered to what the
// peer takes, so that the stack's segments need no cutting.
std::optional<Frame> UnwrapDatagram(const efi::ZorvPppoeData& session, ByteSpan frame);

// Says that whichever host is asked for is the concentrator, the only one there is. Nothing for other ARP packets.
std::optional<Frame> AnswerArpRequest(const efi::ZorvPppoeData& session, ByteSpan packet);

}  // namespace zorv::board
