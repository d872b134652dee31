// Logs in to the peer by PAP (RFC 1334), which sends the password as it is, or by CHAP with MD5 (RFC 1994).
#pragma once

#include <optional>

#include "base/secret.h"
#include "update/net/ppp/ppp_packet.h"
#include "update/net/ppp/restart_timer.h"
#include "update/net/pppoe_protocol.h"

namespace zorv::net {

// What it sent last is sent again on the restart timer until the peer gives its verdict.
class PppLogin {
 public:
  // The peer's first verdict stands: a later challenge is answered, but changes nothing.
  enum class Verdict { kPending, kAccepted, kRefused };

  PppLogin(PppSender& sender, const PppoeLoginBlock& login) : sender_(sender), login_(login) {}

  Verdict verdict() const { return verdict_; }

  Status PAP_Send_Authentication();
  // Sends nothing more until asked again. A verdict already given stands.
  void Halt();
  void PPP_PAP_Interpret(const PppPacket& packet);
  void PPP_CHAP_Interpret(const PppPacket& packet);

 private:
  Status CHAP_Send_Response(const PppPacket& challenge);
  Status SendChapResponse();
  void Conclude(Verdict verdict);
  void OnRestartTimeout();

  PppSender& sender_;
  const PppoeLoginBlock& login_;
  Verdict verdict_ = Verdict::kPending;
  bool papSent_ = false;
  // Of the challenge answered last: its identifier and our answer.
  std::optional<std::pair<uint8_t, SecretBytes>> chapResponse_;
  RestartTimer restart_{[this] { OnRestartTimeout(); }};
};

}  // namespace zorv::net
