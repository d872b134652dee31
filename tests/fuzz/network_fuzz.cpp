#include "base/byte_reader.h"
#include "board/drivers/network/pppoe_framing.h"
#include "tests/fuzz/harness.h"
#include "update/net/body_decoder.h"
#include "update/net/dhcp_message.h"
#include "update/net/dns_message.h"
#include "update/net/http_message.h"
#include "update/net/ppp/discovery.h"
#include "update/net/ppp/ppp_context.h"
#include "update/net/update_index.h"
#include "update/net/zip.h"

namespace zorv::test {
namespace {

std::string_view AsText(ByteSpan input) { return {reinterpret_cast<const char*>(input.data()), input.size()}; }

// The input as a run of packets, each behind its 16-bit length.
void ForEachPacket(ByteSpan input, const std::function<void(ByteSpan)>& take) {
  ByteReader in{input};
  while (const Result<ByteSpan> packet = in.Bytes(in.BigU16().valueOr(UINT16_MAX))) take(*packet);
}

FUZZ_TARGET(dhcp_lease) { net::ReadOfferedLease(input); }

FUZZ_TARGET(dns_response) { net::DNSCheckResponse(input, *net::BuildDnsQuery(0x4142, "a.bc")); }

FUZZ_TARGET(http_header) {
  IgnoreError(net::ParseResponseHeader(AsText(input)));
  // An interim response is never the final one.
  ASSERT(!net::IsInterimResponse(AsText(input)) || !net::ParseResponseHeader(AsText(input)));
}

// A header, its blank line and the body, fed in pieces of the sizes that the first bytes give; then the connection
// ends.
FUZZ_TARGET(http_body) {
  const std::string_view text = AsText(input);
  const size_t end = text.find("\r\n\r\n");
  if (end == std::string_view::npos) return;
  const Result<net::ResponseHeader> header = net::ParseResponseHeader(text.substr(0, end));
  if (!header) return;
  constexpr size_t kLimit = 1 << 20;
  Result<net::BodyDecoder> body = net::BodyDecoder::Create(*header, kLimit);
  if (!body) return;
  ByteReader in{input.subspan(end + 4)};
  while (!in.Rest().empty() && !body->done()) {
    const size_t size = in.U8().valueOr(0) + size_t{1};
    const Result<ByteSpan> piece = in.Bytes(std::min(size, in.Rest().size()));
    if (!piece || IsError(body->Feed(*piece))) return;
  }
  if (IsError(body->EndOfConnection())) return;
  if (const Result<Buffer> content = std::move(*body).Finish()) ASSERT(content->size() <= kLimit);
}

FUZZ_TARGET(update_index) {
  for (const net::UpdateIndexEntry& entry : net::AnalyzeIdx(AsText(input))) {
    // Whatever the path, the request has its five lines and no more.
    const Result<std::string> request = net::BuildGetRequest("host", entry.directory + '/' + entry.name);
    ASSERT(!request || std::count(request->begin(), request->end(), '\n') == 6);
  }
}

FUZZ_TARGET(zip) { IgnoreError(net::UnzipRom(input)); }

FUZZ_TARGET(pppoe_discovery) {
  net::PppoeDiscovery discovery{[](const net::PppoeFrame& frame) {
    ASSERT(frame.payload.size() <= net::kMaxPppoePayload);
    return Status::kSuccess;
  }};
  discovery.Start();
  ForEachPacket(input, [&](ByteSpan bytes) {
    if (const Result<net::PppoeFrame> frame = net::ParsePppoeFrame(bytes)) return discovery.OnFrame(*frame);
    discovery.OnTimer();
  });
}

FUZZ_TARGET(ppp) {
  const auto check = [](ByteSpan payload) {
    ASSERT(payload.size() <= net::kMaxPppoePayload && net::ParsePppPacket(payload.subspan(2)));
    return Status::kSuccess;
  };
  net::PppoeLoginBlock login{};
  std::string_view{"name"}.copy(login.Login_Name, net::PppoeLoginBlock::kMaxLength);
  std::string_view{"password"}.copy(login.Login_Password, net::PppoeLoginBlock::kMaxLength);
  net::PppContext link{check, login};
  link.OnSessionUp();
  IgnoreError(link.Start());
  ForEachPacket(input, [&](ByteSpan payload) { link.PPP_Interpret(payload); });
}

FUZZ_TARGET(pppoe_carrier) {
  // The first byte picks the peer's MRU, from below the least that IPv4 needs to above what the session holds; the rest
  // is a frame or a datagram.
  if (input.empty()) return;
  const auto mtu = static_cast<uint16_t>(input[0] * 7);
  const ByteSpan bytes = input.subspan(1);
  const efi::ZorvPppoeData session{.etherType = 0x8864, .versionAndType = 0x11, .pppProtocol = 0x21, .mtu = mtu};
  board::AnswerArpRequest(session, bytes);
  board::UnwrapDatagram(session, bytes);
  const std::vector<board::Frame> frames = board::WrapDatagram(session, bytes);
  const size_t largest = board::SessionMtu(session);
  for (const board::Frame& frame : frames) {
    ASSERT(board::UnwrapDatagram(session, frame)->size() <= board::kEthernetHeaderSize + largest);
  }
  if (bytes.size() <= largest) {
    ASSERT(frames.size() == 1 &&
           board::UnwrapDatagram(session, frames[0])->size() == board::kEthernetHeaderSize + bytes.size());
  }
}

}  // namespace
}  // namespace zorv::test
