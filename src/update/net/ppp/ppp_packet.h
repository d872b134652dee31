// The packets of PPP's control protocols (RFC 1661), and the options that they negotiate.
#pragma once

#include <functional>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"

namespace zorv::net {

inline constexpr uint16_t kPppMru = 1492;
// The least datagram that every IPv4 host must take whole, and so the least MRU that IPv4 can run over.
inline constexpr uint16_t kLeastIpv4Mru = 68;
// Code, identifier and length; and an option's type and length.
inline constexpr size_t kPppPacketHeaderSize = 4;
inline constexpr size_t kPppOptionHeaderSize = 2;

enum class PppProtocol : uint16_t { kIpv4 = 0x0021, kIpcp = 0x8021, kLcp = 0xC021, kPap = 0xC023, kChap = 0xC223 };

// Those of LCP and IPCP. PAP and CHAP have their own.
enum class PppCode : uint8_t {
  kConfigureRequest = 1,
  kConfigureAck,
  kConfigureNak,
  kConfigureReject,
  kTerminateRequest,
  kTerminateAck,
  kCodeReject,
  kProtocolReject,
  kEchoRequest,
  kEchoReply,
  kDiscardRequest,
};

struct PppOption {
  uint8_t type;
  ByteSpan value;
  // With its type and length.
  ByteSpan whole;
};

struct PppPacket {
  PppCode code;
  uint8_t id;
  ByteSpan data;
  // From the code on, without any padding.
  ByteSpan whole;
};

Result<PppPacket> ParsePppPacket(ByteSpan bytes);
Result<std::vector<PppOption>> ParsePppOptions(ByteSpan data);

// The way out for a session's packets.
class PppSender {
 public:
  // Takes the protocol number and the packet.
  using Transport = std::function<Status(ByteSpan payload)>;

  explicit PppSender(Transport transport) : transport_(std::move(transport)) {}

  // Data beyond the MRU, which only a quoted packet can be, is cut off. Zeros after the packet make it `size` long.
  Status Send(PppProtocol protocol, PppCode code, uint8_t id, ByteSpan data, size_t size = 0) const;
  // The same under a new identifier, which it reports in `id` if given, also when the packet could not be sent.
  // The identifiers go on counting from one session to the next.
  Status SendRequest(PppProtocol protocol, PppCode code, ByteSpan data, size_t size = 0, uint8_t* id = nullptr);

 private:
  Transport transport_;
};

}  // namespace zorv::net
