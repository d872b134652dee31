#include "update/net/ppp/ppp_context.h"

#include "base/byte_reader.h"
#include "update/net/log.h"

namespace zorv::net {

Status PppContext::Start() {
  DebugPrint("!!PPP LCP Configure Request!!\n");
  phase_ = Phase::kLcp;
  DebugPrint("PPP LCP Configure Request\n");
  return lcp_.SendConfigureRequest();
}

void PppContext::PPP_Interpret(ByteSpan payload) {
  using enum PppProtocol;
  ByteReader in{payload};
  const Result<uint16_t> number = in.BigU16();
  if (!number) return;
  const PppProtocol protocol{*number};
  // Datagrams, also with their protocol number compressed to one byte, are the board's business.
  if (protocol == kIpv4 || payload[0] == ToUnderlying(kIpv4)) return;

  if (protocol != kLcp && protocol != kPap && protocol != kChap && protocol != kIpcp) {
    IgnoreError(lcp_.SendProtocolReject(payload));
  } else if (const Result<PppPacket> packet = ParsePppPacket(in.Rest())) {
    Dispatch(protocol, *packet);
    IgnoreError(Logged(Advance(), "PPP request not sent = %r\n"));
  }
}

void PppContext::Dispatch(PppProtocol protocol, const PppPacket& packet) {
  if (protocol == PppProtocol::kLcp) return lcp_.Interpret(packet);
  if (protocol == PppProtocol::kIpcp) return ipcp_.Interpret(packet);
  if (lcp_.state() != PppState::kOpened) return;
  protocol == PppProtocol::kPap ? login_.PPP_PAP_Interpret(packet) : login_.PPP_CHAP_Interpret(packet);
}

// Runs after every packet, so that no state can come and go unseen.
Status PppContext::Advance() {
  // What rides on LCP goes down with it, sends nothing more, and starts over if the link opens again.
  if (phase_ > Phase::kLcp && lcp_.state() != PppState::kOpened) {
    DebugPrint("PPP link left the opened state\n");
    phase_ = Phase::kLcp;
    login_.Halt();
    ipcp_.Enter(PppState::kInitial);
  }
  const std::optional<PppProtocol> authentication = lcp_.authentication();
  if (phase_ == Phase::kLcp && lcp_.state() == PppState::kOpened) {
    phase_ = Phase::kLogin;
    if (authentication == PppProtocol::kChap) DebugPrint("!!PPP CHAP Configure Request!!\n");
    if (authentication == PppProtocol::kPap) {
      DebugPrint("!!PPP PAP Configure Request!!\n");
      TRY(login_.PAP_Send_Authentication());
    }
  }
  if (phase_ == Phase::kLogin && (!authentication || login_.verdict() == PppLogin::Verdict::kAccepted)) {
    phase_ = Phase::kAwaitingPeerIpcp;
    ipcp_.Enter(PppState::kRequestSent);
    DebugPrint("IPCP CurrentState set to REQ_SENT\n");
  }
  // After a login the peer speaks first.
  if (phase_ == Phase::kAwaitingPeerIpcp && (!authentication || ipcp_.state() >= PppState::kAckSent)) {
    DebugPrint("!!PPP IPCP Configure Request!!\n");
    phase_ = Phase::kIpcp;
    TRY(ipcp_.SendConfigureRequest());
  }
  return Status::kSuccess;
}

bool PppContext::linkUp() const {
  return lcp_.state() == PppState::kOpened && !ipcp_.failed() && ipcp_.state() != PppState::kStopping;
}

std::optional<PppProtocol> PppContext::phaseProtocol() const {
  switch (phase_) {
    case Phase::kIdle:
      return {};
    case Phase::kLcp:
      return PppProtocol::kLcp;
    case Phase::kLogin:
    case Phase::kAwaitingPeerIpcp:
      return lcp_.authentication() ? lcp_.authentication() : PppProtocol::kLcp;
    case Phase::kIpcp:
      return PppProtocol::kIpcp;
  }
  return {};
}

Status PppContext::outcome() const {
  if (login_.verdict() == PppLogin::Verdict::kRefused) {
    return Logged(Status::kInvalidParameter,
                  lcp_.authentication() == PppProtocol::kChap ? "CHAP_FAIL\n" : "PAP_FAIL\n");
  }
  if (ipcp_.failed()) return Logged(Status::kUnsupported, "IPCP_FAIL\n");
  if (lcp_.failed()) return Logged(Status::kUnsupported, "LCP_FAIL\n");
  if (phase_ != Phase::kIpcp || ipcp_.state() != PppState::kOpened) return Status::kNotReady;
  // A peer that acknowledged our 0.0.0.0 has given us no address to send from.
  if (ipcp_.localAddress() == efi::Ip4Address{}) return Logged(Status::kUnsupported, "IPCP gave no local address\n");
  return Status::kSuccess;
}

}  // namespace zorv::net
