// The Link Control Protocol, as a client: it asks for an MRU and a magic number, and logs in as the peer demands.
#pragma once

#include <optional>

#include "update/net/ppp/control_protocol.h"
#include "update/net/transaction_id.h"

namespace zorv::net {

// Of our Configure-Request, which asks for the MRU and a magic number.
inline constexpr uint16_t kLcpRequestLength = 14;

class LCPService final : public ControlProtocol {
 public:
  explicit LCPService(PppSender& sender) : ControlProtocol(sender, PppProtocol::kLcp) {}

  // PAP or CHAP, if the request that we acknowledged last asked for a login.
  std::optional<PppProtocol> authentication() const { return authentication_; }
  // The largest packet that the peer takes, as the request that we acknowledged last says: no more than a PPPoE
  // session holds (RFC 2516), which is also what a peer gets that does not say.
  uint16_t peerMru() const { return peerMru_; }

  size_t requestLength() const override { return kLcpRequestLength; }
  // `payload` starts with the protocol number.
  Status SendProtocolReject(ByteSpan payload);

 private:
  Status TransmitConfigureRequest() override;
  void LogArrival(const PppPacket& packet) const override;
  bool IsWellFormed(const PppOption& option) const override;
  Result<bool> CheckRequest(const Received& request) override;
  Status OnOther(const Received& packet) override;
  Status SendEchoReply(const PppPacket& request);

  uint32_t magicNumber_ = NewTransactionId();
  std::optional<PppProtocol> authentication_;
  uint16_t peerMru_ = kPppMru;
};

}  // namespace zorv::net
