#include "board/drivers/network/pppoe_framing.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"

namespace zorv::board {
namespace {

using efi::EthernetAddress, efi::Ip4Address;

// That a PPPoE session holds over Ethernet (RFC 2516).
constexpr size_t kMaxDatagram = 1492;
// The least that IPv4 asks of a link (RFC 791); a peer that takes less cannot carry it.
constexpr size_t kMinIpv4Mtu = 68;
// The IPv4 and TCP headers without options.
constexpr size_t kSegmentHeaders = 40;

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

constexpr size_t kIpTotalLengthOffset = 2, kIpFragmentOffset = 6, kIpProtocolOffset = 9, kIpChecksumOffset = 10;
constexpr size_t kMinIpHeaderSize = 20;
constexpr uint16_t kDontFragment = 0x4000, kMoreFragments = 0x2000, kFragmentOffsetMask = 0x1FFF;
// Fragment offsets count in these.
constexpr size_t kFragmentUnit = 8;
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
    if (kind == kMaxSegmentOption && valueSize == sizeof(uint16_t)) return in.offset() - valueSize;
  }
  return Status::kNotFound;
}

Status ClampMaxSegment(MutableByteSpan datagram, size_t mtu) {
  if (TRY(ReadAt<uint8_t>(datagram, kIpProtocolOffset)) != kIpProtocolTcp) return Status::kNotFound;
  // Only the first fragment holds the TCP header.
  if (TRY(ReadAt<uint16_t>(datagram, kIpFragmentOffset)) & __builtin_bswap16(kFragmentOffsetMask)) {
    return Status::kNotFound;
  }
  const MutableByteSpan segment = Clip(datagram, size_t{4} * (datagram[0] & 0x0F));
  const size_t offset = TRY(FindMaxSegment(segment));
  const uint16_t offered = TRY(ReadAt<uint16_t>(segment, offset));
  const auto maxSegment = static_cast<uint16_t>(mtu - kSegmentHeaders);
  if (__builtin_bswap16(offered) <= maxSegment) return Status::kSuccess;
  const uint16_t clamped = __builtin_bswap16(maxSegment);
  CopyBytes(segment.subspan(offset), BytesOf(clamped));

  // Updates the checksum as RFC 1624 does. A field at an odd offset enters the sum with its bytes swapped.
  const auto summed = [offset](uint16_t field) -> uint32_t { return offset % 2 ? __builtin_bswap16(field) : field; };
  const uint16_t checksum = TRY(ReadAt<uint16_t>(segment, kTcpChecksumOffset));
  uint32_t sum = (checksum ^ 0xFFFFu) + (summed(offered) ^ 0xFFFFu) + summed(clamped);
  while (sum > 0xFFFF) sum = (sum & 0xFFFF) + (sum >> 16);
  CopyBytes(segment.subspan(kTcpChecksumOffset), BytesOf(static_cast<uint16_t>(~sum)));
  return Status::kSuccess;
}

// The one's complement sum of the header (RFC 791), to be stored in its place.
uint16_t HeaderChecksum(ByteSpan header) {
  uint32_t sum = 0;
  for (size_t offset = 0; offset + 1 < header.size(); offset += 2) {
    if (offset != kIpChecksumOffset) sum += static_cast<uint32_t>(header[offset] << 8 | header[offset + 1]);
  }
  while (sum > 0xFFFF) sum = (sum & 0xFFFF) + (sum >> 16);
  return static_cast<uint16_t>(~sum);
}

constexpr uint8_t kIpEndOfOptions = 0, kIpNoOperation = 1, kCopiedOption = 0x80;

// The header of the fragments after the first: it keeps only the options that ask to be copied into every fragment
// (RFC 791), padded to whole words.
Result<Frame> LaterHeader(ByteSpan header) {
  ByteWriter out;
  out.Bytes(header.first(kMinIpHeaderSize));
  ByteReader options{header.subspan(kMinIpHeaderSize)};
  while (!options.atEnd()) {
    const uint8_t kind = TRY(options.U8());
    if (kind == kIpEndOfOptions) break;
    if (kind == kIpNoOperation) continue;
    const size_t size = TRY(options.U8());
    if (size < 2) return Status::kInvalidParameter;
    const ByteSpan value = TRY(options.Bytes(size - 2));
    if (kind & kCopiedOption) out.U8(kind).U8(static_cast<uint8_t>(size)).Bytes(value);
  }
  out.Zeros((4 - out.size() % 4) % 4);
  out.Patch(0, static_cast<uint8_t>((header[0] & 0xF0) | out.size() / 4));
  return out.Take();
}

// Each fragment has its own length, offset and checksum; the first has all of the header's options.
Result<std::vector<Frame>> Fragment(ByteSpan datagram, size_t mtu) {
  ByteReader in{datagram};
  const size_t headerSize = size_t{4} * (TRY(in.U8()) & 0x0F);
  TRY(in.Seek(kIpTotalLengthOffset));
  const size_t totalLength = TRY(in.BigU16());
  TRY(in.Seek(kIpFragmentOffset));
  const uint16_t fragment = TRY(in.BigU16());
  if (headerSize < kMinIpHeaderSize || totalLength < headerSize || totalLength > datagram.size()) {
    return Status::kInvalidParameter;
  }
  if (fragment & kDontFragment) return Status::kBadBufferSize;
  // The later fragments' header is never the longer one.
  if (headerSize + kFragmentUnit > mtu) return Status::kBadBufferSize;

  const ByteSpan firstHeader = datagram.first(headerSize);
  const Frame laterHeader = TRY(LaterHeader(firstHeader));
  const ByteSpan data = datagram.subspan(headerSize, totalLength - headerSize);
  std::vector<Frame> pieces;
  for (size_t start = 0; start < data.size();) {
    const ByteSpan header = start == 0 ? firstHeader : ByteSpan{laterHeader};
    const size_t room = (mtu - header.size()) / kFragmentUnit * kFragmentUnit;
    const ByteSpan piece = Clip(data, start, room);
    const auto offset = static_cast<uint16_t>((fragment & kFragmentOffsetMask) + start / kFragmentUnit);
    if (offset > kFragmentOffsetMask) return Status::kInvalidParameter;
    start += piece.size();
    const bool last = start == data.size();
    ByteWriter out;
    out.Bytes(header).Bytes(piece);
    out.Patch(kIpTotalLengthOffset, __builtin_bswap16(static_cast<uint16_t>(header.size() + piece.size())));
    const uint16_t flags = fragment & ~kFragmentOffsetMask & ~kMoreFragments;
    const bool more = !last || (fragment & kMoreFragments);
    out.Patch(kIpFragmentOffset,
              __builtin_bswap16(static_cast<uint16_t>(flags | (more ? kMoreFragments : 0) | offset)));
    out.Patch(kIpChecksumOffset, __builtin_bswap16(HeaderChecksum(out.bytes().first(header.size()))));
    pieces.push_back(out.Take());
  }
  return pieces;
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

size_t SessionMtu(const efi::ZorvPppoeData& session) {
  if (session.mtu == 0) return kMaxDatagram;
  return std::clamp<size_t>(session.mtu, kMinIpv4Mtu, kMaxDatagram);
}

std::vector<Frame> WrapDatagram(const efi::ZorvPppoeData& session, ByteSpan datagram) {
  const size_t mtu = SessionMtu(session);
  Frame whole{datagram.begin(), datagram.end()};
  IgnoreError(ClampMaxSegment(whole, mtu));
  std::vector<Frame> datagrams;
  if (whole.size() <= mtu) {
    datagrams.push_back(std::move(whole));
  } else if (Result<std::vector<Frame>> pieces = Fragment(whole, mtu)) {
    datagrams = *std::move(pieces);
  } else {
    return {};
  }

  std::vector<Frame> frames;
  for (const Frame& each : datagrams) {
    ByteWriter out = SessionHeader(session, session.serverAddress, session.clientAddress);
    out.BigU16(static_cast<uint16_t>(sizeof session.pppProtocol + each.size())).BigU16(session.pppProtocol);
    frames.push_back(out.Bytes(each).Take());
  }
  return frames;
}

std::optional<Frame> UnwrapDatagram(const efi::ZorvPppoeData& session, ByteSpan frame) {
  const Result<ByteSpan> datagram = CarriedDatagram(session, frame);
  if (!datagram) return {};
  Frame plain = FromConcentrator(session, kEtherTypeIpv4, *datagram);
  IgnoreError(ClampMaxSegment(MutableByteSpan{plain}.last(datagram->size()), SessionMtu(session)));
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
