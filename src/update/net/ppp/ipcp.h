// The IP Control Protocol (RFC 1332, RFC 1877): learns the local address and the DNS servers from the peer. We ask for
// 0.0.0.0 and take the address that the peer's Nak assigns; the address in the peer's own request is the peer's.
#pragma once

#include "uefi/net/types.h"
#include "update/net/ppp/control_protocol.h"
#include "update/net/pppoe_protocol.h"

namespace zorv::net {

class IPCPService final : public ControlProtocol {
 public:
  // Asks for the DNS servers that the login block starts from. The block's remote address is the peer's until the
  // peer names its own.
  IPCPService(PppSender& sender, const PppoeLoginBlock& login)
      : ControlProtocol(sender, PppProtocol::kIpcp),
        remoteAddress_(login.remoteAddress),
        primaryDns_{kPrimaryDns, login.primaryDns},
        secondaryDns_{kSecondaryDns, login.secondaryDns} {}

  // 0.0.0.0 until the peer assigns one.
  const efi::Ip4Address& localAddress() const { return local_.address; }
  const efi::Ip4Address& remoteAddress() const { return remoteAddress_; }
  // 0.0.0.0 when the peer gave none.
  const efi::Ip4Address& primaryDns() const { return primaryDns_.address; }

  size_t requestLength() const override;

 private:
  struct AddressOption {
    uint8_t type;
    efi::Ip4Address address{};
    // Until the peer rejects it.
    bool wanted = true;
    // By a Nak, after which the peer's own request no longer changes a DNS server.
    bool assigned = false;
  };

  static constexpr uint8_t kIpAddress = 3;
  static constexpr uint8_t kPrimaryDns = 129;
  static constexpr uint8_t kSecondaryDns = 131;

  Status TransmitConfigureRequest() override;
  void LogArrival(const PppPacket& packet) const override;
  bool IsWellFormed(const PppOption& option) const override;
  Result<bool> CheckRequest(const Received& request) override;
  Status OnOther(const Received& packet) override;
  Status OnConfigureNak(const Received& nak);
  Status OnConfigureReject(const Received& reject);
  // Null for a type that we do not know.
  AddressOption* Find(uint8_t type);

  AddressOption local_{kIpAddress};
  efi::Ip4Address remoteAddress_;
  AddressOption primaryDns_;
  AddressOption secondaryDns_;
};

}  // namespace zorv::net
