/*
 * Plays the server's end of a PPPoE session. The constructor hooks the adapter, and each client
 * frame is logged and passed on by EtherType and PPP protocol. Discovery answers PADI with PADO
 * and PADR with PADS, which begins a new session; from there LCP leads to the login, if one is
 * set, and then to IPCP. The handlers record what the client has answered, which stops the
 * repeated requests and keeps later stages from starting twice. Everything sent goes through Send,
 * where a test can alter or lose it.
 */
#include "tests/support/net/concentrator.h"

#include <bearssl.h>

#include "base/byte_reader.h"
#include "sim/core/events.h"
#include "sim/machine.h"

namespace zorv::test {
namespace {

constexpr uint16_t kDiscovery = 0x8863, kSession = 0x8864;
constexpr uint8_t kRequest = 1, kAck = 2, kNak = 3, kReject = 4, kTerminateRequest = 5, kEchoRequest = 9;
constexpr uint32_t kMagic = 0xCAFEF00D;
constexpr uint8_t kChallengeId = 7;
constexpr std::string_view kChallenge = "sixteen bytes!!!";

// Network byte order: 0x88, 0x63 reads as 0x8863. Both bytes have to lie within the span.
uint16_t WordAt(ByteSpan bytes, size_t offset) { return static_cast<uint16_t>(bytes[offset] << 8 | bytes[offset + 1]); }

Bytes Md5(ByteSpan bytes) {
  br_md5_context context;
  br_md5_init(&context);
  br_md5_update(&context, bytes.data(), bytes.size());
  Bytes digest(br_md5_SIZE);
  br_md5_out(&context, digest.data());
  return digest;
}

}  // namespace

Concentrator::Concentrator(sim::Adapter& adapter) : adapter_(adapter) {
  // The Ethernet header takes 14 bytes and the PPPoE header 6, so the discovery code is at 15 and
  // the payload at 20. In a session frame that payload opens with the PPP protocol at 20, then
  // code at 22, identifier at 23, length at 24 and data from 26.
  adapter.onFrame = [this](const Bytes& frame) {
    heard_.emplace_back(sim::The<sim::Events>().now(), frame);
    if (loses && loses(frame)) return;
    if (WordAt(frame, 12) == kDiscovery) return OnDiscovery(frame[15], ByteSpan{frame}.subspan(20));
    if (!pppUp_) return;
    const uint16_t protocol = WordAt(frame, 20);
    const uint8_t code = frame[22], id = frame[23];
    const ByteSpan data = ByteSpan{frame}.subspan(26);
    if (protocol == kLcp) OnLcp(code, id, data);
    if (protocol == kPap || protocol == kChap) OnLogin(protocol, id, data);
    if (protocol == kIpcp && code == kRequest) OnIpcpRequest(id, data);
    if (protocol == kIpcp && code == kAck) ourIpcpAcked_ = true;
  };
}

void Concentrator::Send(uint16_t etherType, uint8_t code, ByteSpan payload) {
  ByteWriter out;
  out.Write(adapter_.address()).Write(kAddress).BigU16(etherType).U8(0x11).U8(code);
  // A PADO carries session 0, as no session exists yet. The length field counts the payload alone,
  // without the padding added below.
  Bytes frame = out.BigU16(code == kPado ? 0 : kSessionId).BigU16(payload.size()).Bytes(payload).Take();
  // Pads to the least Ethernet frame without its checksum: a payload of 12 makes 32 bytes and gets
  // 28 zeros. `tamper` sees the frame after this.
  frame.resize(std::max<size_t>(frame.size(), 60));
  if (tamper) tamper(frame);
  if (!frame.empty()) adapter_.Deliver(frame);
}

void Concentrator::SendPpp(uint16_t protocol, const Bytes& packet) {
  Send(kSession, 0, ByteWriter{}.BigU16(protocol).Bytes(packet).bytes());
}

void Concentrator::SendPadt() { Send(kDiscovery, kPadt, {}); }

void Concentrator::SendLcpTerminateRequest() { SendControl(kLcp, kTerminateRequest, 0x7E, {}); }

// The length field includes the four header bytes, so 4 bytes of data give 8.
void Concentrator::SendControl(uint16_t protocol, uint8_t code, uint8_t id, ByteSpan data) {
  SendPpp(protocol, ByteWriter{}.U8(code).U8(id).BigU16(data.size() + 4).Bytes(data).Take());
}

// `sent` counts the sends so far. Left unanswered, it sends at 0, 3, 6 and so on up to 27 seconds,
// ten times in all.
void Concentrator::Repeat(std::function<bool()> answered, std::function<void()> send, int sent) {
  if (answered() || sent == kMaxConfigure) return;
  send();
  // The weak pointer expires when a new PADR replaces the session or the concentrator is
  // destroyed. It is tested before `this` is used.
  sim::The<sim::Events>().After(kRestartPeriod, [this, session = std::weak_ptr{session_}, answered, send, sent] {
    if (!session.expired()) Repeat(answered, send, sent + 1);
  });
}

// The client's tags come back as they are: Service-Name, Host-Uniq, and later the cookie.
void Concentrator::OnDiscovery(uint8_t code, ByteSpan tags) {
  ByteWriter out;
  out.Bytes(tags).BigU16(0x0102).BigU16(2).Ascii("AC");
  // Only the PADO adds the cookie tag; in the PADS it comes back among the client's own tags.
  if (code == kPadi) Send(kDiscovery, kPado, out.BigU16(0x0104).BigU16(cookie.size()).Bytes(cookie).bytes());
  if (code != kPadr) return;
  Send(kDiscovery, kPads, out.bytes());
  padsSentAt = sim::The<sim::Events>().now();
  // Replacing the pointer cancels the timers of the session before. The flags start over with it,
  // or old answers would count for the new link.
  session_ = std::make_shared<bool>();
  theirLcpAcked_ = ourLcpAcked_ = loggedIn_ = answeredChallenge_ = ourIpcpAcked_ = false;
  lcpOpenedAt.reset();
  if (!stock()) return;
  pppUp_ = false;
  sim::The<sim::Events>().After(*pppStartsAfter, [this, session = std::weak_ptr{session_}] {
    if (session.expired()) return;
    pppUp_ = true;
    Repeat([this] { return ourLcpAcked_; }, [this] { SendLcpRequest(); });
  });
}

// Each option is type, length, value, the length counting all three: MRU takes 4, the magic number
// 6. The login option takes 4 for PAP and 5 for CHAP, which adds a byte for its algorithm, 5 being
// MD5.
void Concentrator::SendLcpRequest() {
  ByteWriter options;
  options.U8(1).U8(4).BigU16(mru).U8(5).U8(6).BigU32(kMagic);
  if (authentication == kPap) options.U8(3).U8(4).BigU16(kPap);
  if (authentication == kChap) options.U8(3).U8(5).BigU16(kChap).U8(5);
  SendControl(kLcp, kRequest, 1, options.bytes());
}

void Concentrator::OnLcp(uint8_t code, uint8_t id, ByteSpan data) {
  if (code == kRequest) {
    SendControl(kLcp, kAck, id, data);
    theirLcpAcked_ = true;
    // One that only answers sends its own request in answer to the client's, and counts the link open on the Ack.
    if (!stock()) return SendLcpRequest();
  } else if (code == kAck) {
    ourLcpAcked_ = true;
  } else {
    return;
  }
  // `lcpOpenedAt` doubles as a guard, so an Ack that comes again does not start the login a second
  // time.
  if (!lcpOpenedAt && ourLcpAcked_ && (theirLcpAcked_ || !stock())) OnLcpOpened();
}

// With PAP nothing is sent here, as the client speaks first. With no login IPCP starts at once;
// otherwise it waits for OnLogin.
void Concentrator::OnLcpOpened() {
  lcpOpenedAt = sim::The<sim::Events>().now();
  if (authentication == kChap) {
    if (!stock()) return SendChallenge();
    Repeat([this] { return answeredChallenge_; }, [this] { SendChallenge(); });
  }
  if (authentication == 0) StartIpcp();
}

void Concentrator::SendChallenge() {
  SendControl(kChap, 1, kChallengeId, ByteWriter{}.U8(kChallenge.size()).Ascii(kChallenge).Ascii("AC").bytes());
}

// A login that comes again gets the same verdict again.
void Concentrator::OnLogin(uint16_t protocol, uint8_t id, ByteSpan data) {
  ByteWriter expected;
  if (protocol == kPap) {
    expected.U8(account.size()).Ascii(account).U8(password.size()).Ascii(password);
  } else {
    // The CHAP answer is a length of 16, the MD5 of identifier, password and challenge in that
    // order, then the account name. Identifier and challenge have to be those of SendChallenge.
    expected.U8(16).Bytes(Md5(ByteWriter{}.U8(kChallengeId).Ascii(password).Ascii(kChallenge).bytes())).Ascii(account);
  }
  // A wrong answer counts too: it ends the repeated challenge.
  answeredChallenge_ = true;
  const bool right = SameBytes(data, expected.bytes());
  // Failure is the code after success: 2 and 3 for PAP, 3 and 4 for CHAP.
  const uint8_t success = protocol == kPap ? 2 : 3;
  SendControl(protocol, right ? success : success + 1, id, Bytes{0});
  // The exchange lets only the first right login go on to IPCP.
  if (!right || std::exchange(loggedIn_, true)) return;
  StartIpcp();
  if (stock()) SendControl(kLcp, kEchoRequest, 2, ByteWriter{}.BigU32(kMagic).bytes());
}

void Concentrator::StartIpcp() {
  const auto send = [this] { SendControl(kIpcp, kRequest, 1, ByteWriter{}.U8(3).U8(6).Write(kOwnIp).bytes()); };
  if (!stock()) return send();
  Repeat([this] { return ourIpcpAcked_; }, send);
}

void Concentrator::OnIpcpRequest(uint8_t id, ByteSpan options) {
  // The address option fills the first six bytes; whatever follows it is sent back as rejected.
  if (rejectsDns && options.size() > 6) return SendControl(kIpcp, kReject, id, options.subspan(6));
  const efi::Ip4Address asked =
      options.size() >= 6 && options[0] == 3 ? *ReadAt<efi::Ip4Address>(options, 2) : efi::Ip4Address{};
  const bool grants =
      addressRule == AddressRule::kAcksAll || (addressRule == AddressRule::kGrantsAny && asked != efi::Ip4Address{});
  ByteWriter wanted;
  wanted.U8(3).U8(6).Write(grants ? asked : kClientIp);
  if (!rejectsDns) wanted.U8(129).U8(6).Write(kDnsIp).U8(131).U8(6).Write(kOwnIp);
  SendControl(kIpcp, SameBytes(options, wanted.bytes()) ? kAck : kNak, id, wanted.bytes());
}

// Packets start at the PPP code, without the protocol number.
std::vector<Bytes> Concentrator::PacketsOf(uint16_t protocol) const {
  std::vector<Bytes> packets;
  for (const Bytes& frame : adapter_.sentFrames) {
    if (WordAt(frame, 12) == kSession && WordAt(frame, 20) == protocol)
      packets.emplace_back(frame.begin() + 22, frame.end());
  }
  return packets;
}

std::vector<Duration> Concentrator::TimesOf(uint16_t protocol, uint8_t code) const {
  std::vector<Duration> times;
  for (const auto& [time, frame] : heard_) {
    if (WordAt(frame, 12) == kSession && WordAt(frame, 20) == protocol && frame[22] == code) times.push_back(time);
  }
  return times;
}

std::vector<Bytes> Concentrator::DiscoveryFrames(uint8_t code) const {
  std::vector<Bytes> frames = adapter_.sentFrames;
  std::erase_if(frames, [code](const Bytes& frame) { return WordAt(frame, 12) != kDiscovery || frame[15] != code; });
  return frames;
}

}  // namespace zorv::test
