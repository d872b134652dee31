// PPPoE frames (RFC 2516), and the tags that discovery frames carry.
#pragma once

#include <initializer_list>
#include <vector>

#include "base/result.h"
#include "base/secret.h"
#include "uefi/net/types.h"

namespace zorv::net {

using efi::EthernetAddress;

inline constexpr EthernetAddress kBroadcast{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF};
inline constexpr uint8_t kPppoeVersionAndType = 0x11;
inline constexpr size_t kMaxPppoePayload = 1494;

enum class EtherType : uint16_t { kDiscovery = 0x8863, kSession = 0x8864 };
enum class PppoeCode : uint8_t { kSession = 0, kPado = 0x07, kPadi = 0x09, kPadr = 0x19, kPads = 0x65, kPadt = 0xA7 };

struct PppoeFrame {
  EthernetAddress destination;
  EthernetAddress source;
  EtherType etherType;
  PppoeCode code;
  uint16_t sessionId;
  ByteSpan payload;
};

// Both take the frame whole, with its Ethernet header.
Result<PppoeFrame> ParsePppoeFrame(ByteSpan bytes);
SecretBytes BuildPppoeFrame(const PppoeFrame& frame);

// Leaves out the payload wherever it might hold a password.
void LogFrame(std::string_view label, const PppoeFrame& frame);

// For putting packets together, of which one holds the password.
SecretBytes Join(std::initializer_list<ByteSpan> parts);

enum class TagType : uint16_t {
  kEndOfList = 0,
  kServiceName = 0x0101,
  kAcName,
  kHostUniq,
  kAcCookie,
  kServiceNameError = 0x0201,
  kAcSystemError,
  kGenericError,
};

struct Tag {
  TagType type;
  ByteSpan value;
};

// The tags before any End-Of-List.
Result<std::vector<Tag>> ParseTags(ByteSpan payload);
// kInvalidParameter when they do not fit a frame.
Result<std::vector<uint8_t>> BuildTags(std::span<const Tag> tags);

}  // namespace zorv::net
