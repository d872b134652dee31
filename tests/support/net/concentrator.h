// A PPPoE access concentrator on a simulated adapter's wire. It shares no code with the client.
#pragma once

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

  // The PPP protocol number and the packet.
  void SendPpp(uint16_t protocol, const Bytes& packet);
  // The client's packets of one protocol, and its discovery frames of one code.
  std::vector<Bytes> PacketsOf(uint16_t protocol) const;
  std::vector<Bytes> DiscoveryFrames(uint8_t code) const;

  // kPap, kChap, or 0 for no login.
  uint16_t authentication = kPap;
  std::string account = "user-1@isp";
  std::string password = "open sesame";
  Bytes cookie{1, 2, 3};
  bool rejectsDns = false;
  // Sees each frame before it is sent, and may change it, or empty it to lose it.
  std::function<void(Bytes& frame)> tamper;

 private:
  void Send(uint16_t etherType, uint8_t code, ByteSpan payload);
  void SendControl(uint16_t protocol, uint8_t code, uint8_t id, ByteSpan data);
  void OnDiscovery(uint8_t code, ByteSpan tags);
  void OnLcp(uint8_t code, uint8_t id, ByteSpan data);
  void OnLogin(uint16_t protocol, uint8_t id, ByteSpan data);
  void OnIpcpRequest(uint8_t id, ByteSpan options);
  void StartIpcp();

  sim::Adapter& adapter_;
};

}  // namespace zorv::test
