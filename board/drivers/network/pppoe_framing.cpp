#include "board/drivers/network/pppoe_framing.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace zorv::board {
namespace {

using efi::EthernetAddress, efi::Ip4Address;

constexpr size_t kMaxDatagram = 1492;
constexpr uint16_t kMaxSegment = kMaxDatagram - 40;

struct ArpPacket {
  uint8_t kinds[6];
  uint8_t operationHigh;
  uint8_t operation;
  EthernetAddress senderHardware;
  Ip4Address sender;
  EthernetAddress targetHardware;
  Ip4Address target;
};
static_assert(sizeof(ArpPacket) == 28);

constexpr uint8_t kArpRequest = 1, kArpReply = 2;

constexpr size_t kIpProtocolOffset = 9;
constexpr uint8_t kIpProtocolTcp = 6;
constexpr size_t kTcpHeaderSizeOffset = 12, kTcpChecksumOffset = 16, kTcpOptionsOffset = 20;
constexpr uint8_t kTcpSyn = 0x02;
constexpr uint8_t kNoOperation = 1, kMaxSegmentOption = 2;

// The offset of the option's value in a SYN segment.
Result<size_t> FindMaxSegment(ByteSpan segment) {
  ByteReader header{Clip(segment, kTcpHeaderSizeOffset)};
  const size_t headerSize = size_t{4} * (TRY(header.U8()) >> 4);
  if (!(TRY(header.U8()) & kTcpSyn)) return Status::kNotFound;

  ByteReader in{Clip(segment, 0, headerSize)};
  TRY(in.Seek(kTcpOptionsOffset));
  while (const uint8_t kind = TRY(in.U8())) {
    if (kind == kNoOperation) continue;
    const size_t valueSize = TRY(in.U8()) - size_t{2};
    TRY(in.Skip(valueSize));
    if (kind == kMaxSegmentOption && valueSize == sizeof kMaxSegment) return in.offset() - valueSize;
  }
  return Status::kNotFound;
}

Status ClampMaxSegment(MutableByteSpan datagram) {
  if (TRY(ReadAt<uint8_t>(datagram, kIpProtocolOffset)) != kIpProtocolTcp) return Status::kNotFound;
  const MutableByteSpan segment = Clip(datagram, size_t{4} * (datagram[0] & 0x0F));
  const size_t offset = TRY(FindMaxSegment(segment));
  const uint16_t offered = TRY(ReadAt<uint16_t>(segment, offset));
  if (__builtin_bswap16(offered) <= kMaxSegment) return Status::kSuccess;
  const uint16_t clamped = __builtin_bswap16(kMaxSegment);
  CopyBytes(segment.subspan(offset), BytesOf(clamped));

  // Updates the checksum as RFC 1624 does. A field at an odd offset enters the sum with its bytes swapped.
  const auto summed = [offset](uint16_t field) -> uint32_t { return offset % 2 ? __builtin_bswap16(field) : field; };
  const uint16_t checksum = TRY(ReadAt<uint16_t>(segment, kTcpChecksumOffset));
  uint32_t sum = (checksum ^ 0xFFFFu) + (summed(offered) ^ 0xFFFFu) + summed(clamped);
  while (sum > 0xFFFF) sum = (sum & 0xFFFF) + (sum >> 16);
  CopyBytes(segment.subspan(kTcpChecksumOffset), BytesOf(static_cast<uint16_t>(~sum)));
  return Status::kSuccess;
}

// All of a session frame's headers up to the length.
ByteWriter SessionHeader(const efi::ZorvPppoeData& session, const EthernetAddress& to, const EthernetAddress& from) {
  ByteWriter out;
  out.Write(to)
      .Write(from)
      .BigU16(session.etherType)
      .U8(session.versionAndType)
      .U8(session.code)
      .U16(session.sessionId);
  return out;
}

Frame FromConcentrator(const efi::ZorvPppoeData& session, uint16_t etherType, ByteSpan packet) {
  return ByteWriter{}.Write(session.clientAddress).Write(session.serverAddress).BigU16(etherType).Bytes(packet).Take();
}

Result<ByteSpan> CarriedDatagram(const efi::ZorvPppoeData& session, ByteSpan frame) {
  const ByteWriter header = SessionHeader(session, session.clientAddress, session.serverAddress);
  ByteReader in{frame};
  if (!SameBytes(TRY(in.Bytes(header.size())), header.bytes())) return Status::kNotFound;
  ByteReader payload{TRY(in.Bytes(TRY(in.BigU16())))};
  if (TRY(payload.BigU16()) != session.pppProtocol) return Status::kNotFound;
  return payload.Rest();
}

}  // namespace

std::optional<Frame> WrapDatagram(const efi::ZorvPppoeData& session, ByteSpan datagram) {
  if (datagram.size() > kMaxDatagram) return {};
  ByteWriter out = SessionHeader(session, session.serverAddress, session.clientAddress);
  out.BigU16(static_cast<uint16_t>(sizeof session.pppProtocol + datagram.size())).BigU16(session.pppProtocol);
  Frame frame = out.Bytes(datagram).Take();
  IgnoreError(ClampMaxSegment(MutableByteSpan{frame}.last(datagram.size())));
  return frame;
}

std::optional<Frame> UnwrapDatagram(const efi::ZorvPppoeData& session, ByteSpan frame) {
  const Result<ByteSpan> datagram = CarriedDatagram(session, frame);
  if (!datagram) return {};
  Frame plain = FromConcentrator(session, kEtherTypeIpv4, *datagram);
  IgnoreError(ClampMaxSegment(MutableByteSpan{plain}.last(datagram->size())));
  return plain;
}

std::optional<Frame> AnswerArpRequest(const efi::ZorvPppoeData& session, ByteSpan packet) {
  Result<ArpPacket> arp = ReadAt<ArpPacket>(packet);
  if (!arp || arp->operation != kArpRequest || arp->sender == arp->target) return {};
  arp->operation = kArpReply;
  std::swap(arp->sender, arp->target);
  arp->targetHardware = std::exchange(arp->senderHardware, session.serverAddress);
  return FromConcentrator(session, kEtherTypeArp, BytesOf(*arp));
}

}  // namespace zorv::board
