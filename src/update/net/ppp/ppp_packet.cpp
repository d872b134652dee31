#include "update/net/ppp/ppp_packet.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/singleton.h"
#include "update/net/ppp/pppoe_frame.h"

namespace zorv::net {
namespace {

struct LastIdentifier {
  uint8_t value = 0;
};

}  // namespace

Result<PppPacket> ParsePppPacket(ByteSpan bytes) {
  ByteReader in{bytes};
  const PppCode code{TRY(in.U8())};
  const uint8_t id = TRY(in.U8());
  const uint16_t length = TRY(in.BigU16());
  if (length < kPppPacketHeaderSize) return Status::kBadBufferSize;
  const ByteSpan data = TRY(in.Bytes(length - kPppPacketHeaderSize));
  return PppPacket{code, id, data, bytes.first(length)};
}

Result<std::vector<PppOption>> ParsePppOptions(ByteSpan data) {
  std::vector<PppOption> options;
  for (ByteReader in{data}; !in.atEnd();) {
    const size_t start = in.offset();
    const uint8_t type = TRY(in.U8());
    const uint8_t length = TRY(in.U8());
    if (length < kPppOptionHeaderSize) return Status::kBadBufferSize;
    const ByteSpan value = TRY(in.Bytes(length - kPppOptionHeaderSize));
    options.push_back({type, value, data.subspan(start, length)});
  }
  return options;
}

Status PppSender::Send(PppProtocol protocol, PppCode code, uint8_t id, ByteSpan data, size_t size) const {
  data = Clip(data, 0, kPppMru - kPppPacketHeaderSize);
  ByteWriter header;
  header.BigU16(ToUnderlying(protocol)).Write(code).U8(id);
  const size_t length = kPppPacketHeaderSize + data.size();
  header.BigU16(static_cast<uint16_t>(length));
  const std::vector<uint8_t> padding(size > length ? std::min<size_t>(size, kPppMru) - length : 0);
  return transport_(Join({header.bytes(), data, padding}));
}

Status PppSender::SendRequest(PppProtocol protocol, PppCode code, ByteSpan data, size_t size, uint8_t* id) {
  const uint8_t identifier = ++Singleton<LastIdentifier>().value;
  if (id) *id = identifier;
  return Send(protocol, code, identifier, data, size);
}

}  // namespace zorv::net
