// A PPPoE access concentrator on a simulated adapter's wire. It shares no code with the client.
//
// By default it only answers. Given `pppStartsAfter` it behaves as a stock server does: its PPP daemon starts that long
// after the PADS and drops what came before; then it sends its own requests and challenges, repeats each every three
// seconds until answered (ten times at most), and asks for an echo once the link is up.
#pragma once

#include <memory>
#include <optional>

#include "sim/net/network.h"
#include "tests/support/core/matchers.h"

namespace zorv::test {

class Concentrator {
 public:
  static constexpr efi::EthernetAddress kAddress{0x02, 0, 0, 0, 0xAC, 1};
  static constexpr uint16_t kSessionId = 0x1234;
  static constexpr efi::Ip4Address kOwnIp{10, 64, 0, 1}, kClientIp{10, 64, 0, 7}, kDnsIp{10, 64, 0, 53};
  static constexpr uint16_t kLcp = 0xC021, kPap = 0xC023, kChap = 0xC223, kIpcp = 0x8021;
  static constexpr uint8_t kPadi = 0x09, kPado = 0x07, kPadr = 0x19, kPads = 0x65, kPadt = 0xA7;

  explicit Concentrator(sim::Adapter& adapter);
  Concentrator(const Concentrator&) = delete;

  static constexpr Duration kRestartPeriod = 3s;
  static constexpr int kMaxConfigure = 10;

  // The PPP protocol number and the packet.
  void SendPpp(uint16_t protocol, const Bytes& packet);
  // Ends the session, or only the link.
  void SendPadt();
  void SendLcpTerminateRequest();
  // The client's packets of one protocol, and its discovery frames of one code.
  std::vector<Bytes> PacketsOf(uint16_t protocol) const;
  std::vector<Bytes> DiscoveryFrames(uint8_t code) const;
  // When the client's packets of one protocol and code reached the wire, lost ones too.
  std::vector<Duration> TimesOf(uint16_t protocol, uint8_t code) const;

  // kPap, kChap, or 0 for no login.
  uint16_t authentication = kPap;
  std::string account = "user-1@isp";
  std::string password = "open sesame";
  Bytes cookie{1, 2, 3};
  bool rejectsDns = false;
  // How it answers the IP-Address that the client asks for: it Naks all but kClientIp, as a daemon that assigns the
  // address; it grants any but 0.0.0.0, which it Naks with kClientIp, as one that accepts the remote's choice; or it
  // acknowledges whatever it is asked, 0.0.0.0 too.
  enum class AddressRule { kAssigns, kGrantsAny, kAcksAll };
  AddressRule addressRule = AddressRule::kAssigns;
  // That of its LCP request.
  uint16_t mru = 1492;
  std::optional<Duration> pppStartsAfter;
  // Sees each frame before it is sent, and may change it, or empty it to lose it.
  std::function<void(Bytes& frame)> tamper;
  // Says which of the client's frames are lost on their way.
  std::function<bool(const Bytes& frame)> loses;
  // When the PADS went out, and when each end had the other's Configure-Ack.
  std::optional<Duration> padsSentAt, lcpOpenedAt;

 private:
  bool stock() const { return pppStartsAfter.has_value(); }
  // Sends now and then on the restart period until `answered`.
  void Repeat(std::function<bool()> answered, std::function<void()> send, int sent = 0);
  void SendLcpRequest();
  void SendChallenge();
  void OnLcpOpened();
  void Send(uint16_t etherType, uint8_t code, ByteSpan payload);
  void SendControl(uint16_t protocol, uint8_t code, uint8_t id, ByteSpan data);
  void OnDiscovery(uint8_t code, ByteSpan tags);
  void OnLcp(uint8_t code, uint8_t id, ByteSpan data);
  void OnLogin(uint16_t protocol, uint8_t id, ByteSpan data);
  void OnIpcpRequest(uint8_t id, ByteSpan options);
  void StartIpcp();

  sim::Adapter& adapter_;
  std::vector<std::pair<Duration, Bytes>> heard_;
  bool pppUp_ = true;
  bool theirLcpAcked_ = false, ourLcpAcked_ = false, loggedIn_ = false, answeredChallenge_ = false,
       ourIpcpAcked_ = false;
  // Lets the actions that are still due know that their session, or the concentrator, has gone.
  std::shared_ptr<bool> session_;
};

}  // namespace zorv::test
