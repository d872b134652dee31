#include "tests/support/net/update_server.h"

#include <zlib.h>

namespace zorv::test {

Bytes BytesOfText(std::string_view text) { return {text.begin(), text.end()}; }

Bytes Zip(std::string_view name, ByteSpan contents) {
  Bytes stream(compressBound(contents.size()));
  uLongf size = stream.size();
  compress2(stream.data(), &size, contents.data(), contents.size(), Z_BEST_SPEED);
  // Less zlib's header and checksum.
  const ByteSpan deflated = ByteSpan{stream}.subspan(2, size - 6);

  ByteWriter out;
  out.Ascii("PK\3\4").U16(20).U16(0).U16(Z_DEFLATED).U32(0);
  out.U32(crc32(0, contents.data(), contents.size())).U32(deflated.size()).U32(contents.size());
  return out.U16(name.size()).U16(5).Ascii(name).Ascii("extra").Bytes(deflated).Ascii("PK\1\2").Take();
}

std::string Release(int version, std::string_view path) {
  return "<version> " + std::to_string(version) + "\r\n<release-date>\t17/05/2019\r\n<path> " + std::string{path} +
         "\r\n";
}

Bytes DnsAnswer(ByteSpan query, const efi::Ip4Address& address) {
  ByteWriter out;
  out.Bytes(query.first(2)).BigU16(0x8180).BigU16(1).BigU16(2).BigU32(0).Bytes(query.subspan(12));
  out.BigU16(0xC00C).BigU16(5).BigU16(1).BigU32(60).BigU16(200).Zeros(200);
  return out.BigU16(0xC00C).BigU16(1).BigU16(1).BigU32(60).BigU16(4).Write(address).Take();
}

UpdateServer::UpdateServer(sim::Adapter& adapter) {
  adapter.lease = kLease;
  adapter.onDatagram = [](const sim::Datagram& query) { return DnsAnswer(query.data); };
  adapter.onTcpData = [this](sim::TcpPeer& peer, std::string_view request) { Respond(peer, request); };
}

void UpdateServer::Respond(sim::TcpPeer& peer, std::string_view request) {
  requests.emplace_back(request);
  const auto file = files.find(std::string{request.substr(4, request.find(" HTTP/1.1") - 4)});
  if (file == files.end()) return peer.Send(BytesOfText("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone"));
  peer.Send(BytesOfText("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(file->second.size()) + "\r\n\r\n"));
  peer.Send(file->second);
}

}  // namespace zorv::test
