#include "update/net/ppp/pppoe_frame.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "update/net/log.h"
#include "update/net/ppp/ppp_packet.h"

namespace zorv::net {
namespace {

constexpr size_t kHeaderSize = 20;
constexpr size_t kMaxTagBytes = 1484;
constexpr size_t kLoggedBytes = 30;

bool MayHoldPassword(const PppoeFrame& frame) {
  if (frame.etherType != EtherType::kSession) return false;
  ByteReader in{frame.payload};
  const PppProtocol protocol{in.BigU16().valueOr(0)};
  const PppCode code{in.U8().valueOr(0)};
  // A reject quotes the packet that it rejects.
  return protocol == PppProtocol::kPap || protocol == PppProtocol::kChap || code == PppCode::kCodeReject ||
         code == PppCode::kProtocolReject;
}

}  // namespace

Result<PppoeFrame> ParsePppoeFrame(ByteSpan bytes) {
  if (bytes.size() < kHeaderSize) return Logged(Status::kBadBufferSize, "Receive Discovery Packet Size Error\n");
  ByteReader in{bytes};
  PppoeFrame frame{TRY(in.Read<EthernetAddress>()), TRY(in.Read<EthernetAddress>()), EtherType{TRY(in.BigU16())}};
  if (const uint8_t versionAndType = TRY(in.U8()); versionAndType != kPppoeVersionAndType) {
    DebugPrint("Wrong Type: 0x%x\n", versionAndType);
    return Status::kInvalidParameter;
  }
  frame.code = PppoeCode{TRY(in.U8())};
  frame.sessionId = TRY(in.BigU16());
  const uint16_t length = TRY(in.BigU16());
  if (length > std::min(in.remaining(), kMaxPppoePayload)) {
    DebugPrint("Wrong Length: %d\n", length);
    return Status::kInvalidParameter;
  }
  frame.payload = TRY(in.Bytes(length));
  return frame;
}

SecretBytes BuildPppoeFrame(const PppoeFrame& frame) {
  ByteWriter header;
  header.Write(frame.destination).Write(frame.source).BigU16(ToUnderlying(frame.etherType));
  header.U8(kPppoeVersionAndType).Write(frame.code).BigU16(frame.sessionId);
  header.BigU16(static_cast<uint16_t>(frame.payload.size()));
  return Join({header.bytes(), frame.payload});
}

void LogFrame(std::string_view label, const PppoeFrame& frame) {
  DebugPrint("%a: Protocol Type=%x, VersionType=%x, code=%02x, Session ID=%04x, Length=%04x\n", label, frame.etherType,
             kPppoeVersionAndType, frame.code, frame.sessionId, frame.payload.size());
  if (!MayHoldPassword(frame)) LogBytes("data(first 30 bytes)= ", Clip(frame.payload, 0, kLoggedBytes));
}

SecretBytes Join(std::initializer_list<ByteSpan> parts) {
  SecretBytes joined;
  for (const ByteSpan part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

Result<std::vector<Tag>> ParseTags(ByteSpan payload) {
  std::vector<Tag> tags;
  for (ByteReader in{payload}; !in.atEnd();) {
    const TagType type{TRY(in.BigU16())};
    const ByteSpan value = TRY(in.Bytes(TRY(in.BigU16())));
    if (type == TagType::kEndOfList) {
      if (!value.empty()) return Status::kInvalidParameter;
      break;
    }
    tags.push_back({type, value});
  }
  return tags;
}

Result<std::vector<uint8_t>> BuildTags(std::span<const Tag> tags) {
  ByteWriter out;
  for (const Tag& tag : tags) {
    out.BigU16(ToUnderlying(tag.type)).BigU16(static_cast<uint16_t>(tag.value.size())).Bytes(tag.value);
  }
  if (out.size() > kMaxTagBytes) return Status::kInvalidParameter;
  return out.Take();
}

}  // namespace zorv::net
