// The other end of a simulated adapter: a DHCP, a DNS and an HTTP server, and the files that the last one serves.
#pragma once

#include <map>
#include <set>

#include "sim/net/network.h"
#include "tests/support/core/matchers.h"

namespace zorv::test {

inline constexpr efi::Ip4Address kServerAddress{198, 51, 100, 80};
inline constexpr sim::Lease kLease{{10, 0, 0, 15}, {255, 255, 255, 0}, {10, 0, 0, 1}};
inline constexpr char kIndexPath[] = "/pub/ZORV/mb/idx/AM4/private/KESTA-K220M-V.idx";

Bytes BytesOfText(std::string_view text);
// With one deflated member.
Bytes Zip(std::string_view name, ByteSpan contents);
// Compressed by zlib with `windowBits`: 31 for gzip, 15 for zlib's own wrapper, -15 for none.
Bytes Compress(ByteSpan contents, int windowBits);
// As one chunk of each size in turn, and the last chunk.
std::string Chunked(std::string_view body, std::initializer_list<size_t> sizes);
// The three lines of the index.
std::string Release(int version, std::string_view path);
// `names` CNAME records of 212 bytes each, and then the A record.
Bytes DnsAnswer(ByteSpan query, const efi::Ip4Address& address = kServerAddress, size_t names = 1);

class UpdateServer {
 public:
  explicit UpdateServer(sim::Adapter& adapter);
  UpdateServer(const UpdateServer&) = delete;

  std::map<std::string, Bytes> files;
  std::vector<std::string> requests;
  // As an HTTP/1.0 server does.
  bool closesAfterEachAnswer = false;
  // Text files go gzipped and in chunks, as many servers send them.
  bool compressesText = false;
  // Of these files only the header and the first byte come.
  std::set<std::string> stalling;

 private:
  void Respond(sim::TcpPeer& peer, std::string_view request);
};

}  // namespace zorv::test
