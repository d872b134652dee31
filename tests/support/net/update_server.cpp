/*
 * Answers a simulated adapter from memory. DNS queries get a reply built from the query alone,
 * while each HTTP request goes to Respond, which logs it in `requests` and looks its path up in
 * `files`. The free functions build the archives, index text and encodings that are served.
 */
#include "tests/support/net/update_server.h"

#include <zlib.h>

#include <charconv>

namespace zorv::test {

Bytes BytesOfText(std::string_view text) { return {text.begin(), text.end()}; }

Bytes Zip(std::string_view name, ByteSpan contents) {
  Bytes stream(compressBound(contents.size()));
  // Goes in as the buffer's capacity and comes out as the length of the stream.
  uLongf size = stream.size();
  compress2(stream.data(), &size, contents.data(), contents.size(), Z_BEST_SPEED);
  // Less zlib's header and checksum.
  const ByteSpan deflated = ByteSpan{stream}.subspan(2, size - 6);

  ByteWriter out;
  // Flags of zero mean that the checksum and both sizes stand in this header, not behind the data.
  out.Ascii("PK\3\4").U16(20).U16(0).U16(Z_DEFLATED).U32(0);
  out.U32(crc32(0, contents.data(), contents.size())).U32(deflated.size()).U32(contents.size());
  return out.U16(name.size()).U16(5).Ascii(name).Ascii("extra").Bytes(deflated).Ascii("PK\1\2").Take();
}

Bytes Compress(ByteSpan contents, int windowBits) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, windowBits, 8, Z_DEFAULT_STRATEGY);
  // With room for the worst case, a single deflate call with Z_FINISH completes the stream.
  Bytes out(deflateBound(&stream, contents.size()));
  stream.next_in = contents.data();
  stream.avail_in = static_cast<uInt>(contents.size());
  stream.next_out = out.data();
  stream.avail_out = static_cast<uInt>(out.size());
  deflate(&stream, Z_FINISH);
  out.resize(stream.total_out);
  deflateEnd(&stream);
  return out;
}

// A body of 6000 bytes with sizes 10, 1, 4000 and 100000 gives chunks headed a, 1, fa0 and 7c5,
// the last one cut to what is left. Sizes must not be zero, because an empty chunk ends the body.
std::string Chunked(std::string_view body, std::initializer_list<size_t> sizes) {
  std::string out;
  const auto add = [&](size_t size) {
    const std::string_view chunk = body.substr(0, size);
    body.remove_prefix(chunk.size());
    char digits[16];
    out.append(digits, std::to_chars(std::begin(digits), std::end(digits), chunk.size(), 16).ptr);
    out += "\r\n" + std::string{chunk} + "\r\n";
  };
  for (const size_t size : sizes) {
    if (!body.empty()) add(size);
  }
  if (!body.empty()) add(body.size());
  return out + "0\r\n\r\n";
}

std::string Release(int version, std::string_view path) {
  return "<version> " + std::to_string(version) + "\r\n<release-date>\t17/05/2019\r\n<path> " + std::string{path} +
         "\r\n";
}

// The query needs its 12-byte header and one question, which is repeated here. 0xC00C points back
// to offset 12, so each record belongs to the name asked for.
Bytes DnsAnswer(ByteSpan query, const efi::Ip4Address& address, size_t names) {
  ByteWriter out;
  out.Bytes(query.first(2)).BigU16(0x8180).BigU16(1).BigU16(static_cast<uint16_t>(names + 1)).BigU32(0);
  out.Bytes(query.subspan(12));
  for (size_t i = 0; i < names; ++i) out.BigU16(0xC00C).BigU16(5).BigU16(1).BigU32(60).BigU16(200).Zeros(200);
  return out.BigU16(0xC00C).BigU16(1).BigU16(1).BigU32(60).BigU16(4).Write(address).Take();
}

UpdateServer::UpdateServer(sim::Adapter& adapter) {
  adapter.lease = kLease;
  adapter.onDatagram = [](const sim::Datagram& query) { return DnsAnswer(query.data); };
  // The adapter keeps `this`, so the server must outlive its traffic.
  adapter.onTcpData = [this](sim::TcpPeer& peer, std::string_view request) { Respond(peer, request); };
}

void UpdateServer::Respond(sim::TcpPeer& peer, std::string_view request) {
  requests.emplace_back(request);
  // For "GET /pub/new.zip HTTP/1.1" the version starts at 16, which leaves 12 characters of path.
  const auto file = files.find(std::string{request.substr(4, request.find(" HTTP/1.1") - 4)});
  peer.closed = closesAfterEachAnswer;
  if (file == files.end()) return peer.Send(BytesOfText("HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\ngone"));
  if (compressesText && !file->first.ends_with(".zip")) {
    const Bytes packed = Compress(file->second, 31);
    const std::string_view text{reinterpret_cast<const char*>(packed.data()), packed.size()};
    return peer.Send(BytesOfText("HTTP/1.1 200 OK\r\nTransfer-Encoding: chunked\r\nContent-Encoding: gzip\r\n\r\n" +
                                 Chunked(text, {10, 1, 4000, 100000})));
  }
  peer.Send(BytesOfText("HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(file->second.size()) + "\r\n\r\n"));
  // The length sent above is that of the whole file, so a client of a stalling one keeps waiting
  // for the rest.
  peer.Send(stalling.contains(file->first) ? Clip(ByteSpan{file->second}, 0, 1) : ByteSpan{file->second});
}

}  // namespace zorv::test
