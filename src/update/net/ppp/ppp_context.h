// One PPP link: it goes through LCP, the login and IPCP, each packet of the peer moving it on.
#pragma once

#include "update/net/ppp/ipcp.h"
#include "update/net/ppp/lcp.h"
#include "update/net/ppp/login.h"

namespace zorv::net {

class PppContext {
 public:
  PppContext(PppSender::Transport transport, const PppoeLoginBlock& login)
      : sender_(std::move(transport)), login_(sender_, login), ipcp_(sender_, login) {}

  // The session exists. The peer may now open LCP from its side, even before Start.
  void OnSessionUp() { lcp_.Enter(PppState::kRequestSent); }
  Status Start();
  // `payload` starts with the protocol number.
  void PPP_Interpret(ByteSpan payload);

  // kNotReady while it negotiates; kInvalidParameter when the login was refused, kUnsupported when LCP or IPCP failed.
  Status outcome() const;
  const IPCPService& ipcp() const { return ipcp_; }
  uint16_t peerMru() const { return lcp_.peerMru(); }
  // False once either end has begun to close the link, or IPCP has failed.
  bool linkUp() const;
  // That of the phase under way; none before Start.
  std::optional<PppProtocol> phaseProtocol() const;

 private:
  enum class Phase { kIdle, kLcp, kLogin, kAwaitingPeerIpcp, kIpcp };

  void Dispatch(PppProtocol protocol, const PppPacket& packet);
  Status Advance();

  PppSender sender_;
  LCPService lcp_{sender_};
  PppLogin login_;
  IPCPService ipcp_;
  Phase phase_ = Phase::kIdle;
};

}  // namespace zorv::net
