// What LCP and IPCP share: the states of a negotiation and the ways to answer a packet.
#pragma once

#include <optional>

#include "update/net/ppp/ppp_packet.h"
#include "update/net/ppp/restart_timer.h"

namespace zorv::net {

enum class PppState : uint8_t {
  kInitial,
  kStarting,
  kClosed,
  kStopped,
  kClosing,
  kStopping,
  kRequestSent,
  kAckReceived,
  kAckSent,
  kOpened,
};

class ControlProtocol {
 public:
  // Requests in a row that may go unanswered before the peer is given up.
  static constexpr int kMaxConfigure = 10;
  static constexpr int kMaxTerminate = 2;

  PppState state() const { return state_; }
  void Enter(PppState state);
  bool failed() const { return state_ >= PppState::kStarting && state_ <= PppState::kStopped; }

  // Drops a packet whose options are malformed, and any packet before the negotiation starts or after it has failed.
  void Interpret(const PppPacket& packet);
  // Repeated by the restart timer until the peer answers.
  Status SendConfigureRequest();
  // Of that request, which a Terminate-Request is padded to.
  virtual size_t requestLength() const = 0;

 protected:
  // With the options of the four Configure packets.
  struct Received : PppPacket {
    std::vector<PppOption> options;
  };

  ControlProtocol(PppSender& sender, PppProtocol protocol) : sender_(sender), protocol_(protocol) {}
  ~ControlProtocol() = default;

  virtual Status TransmitConfigureRequest() = 0;
  virtual void LogArrival(const PppPacket& packet) const = 0;
  virtual bool IsWellFormed(const PppOption& option) const = 0;
  // Answers the peer's Configure-Request, and returns whether that was with an Ack.
  virtual Result<bool> CheckRequest(const Received& request) = 0;
  // Handles the codes that the two protocols treat differently.
  virtual Status OnOther(const Received& packet) = 0;

  // A Configure-Request's identifier is kept as that of the latest one.
  Status Request(PppCode code, ByteSpan data = {}, size_t size = 0);
  Status Answer(const PppPacket& packet, PppCode code, ByteSpan data) const {
    return sender_.Send(protocol_, code, packet.id, data);
  }
  Status RejectCode(const PppPacket& packet) const { return Answer(packet, PppCode::kCodeReject, packet.whole); }
  // Sends the request again. If the peer had acknowledged the last one, the negotiation starts over.
  Status Renegotiate();
  Status BeginTermination();

 private:
  Status Dispatch(const Received& packet);
  Status OnConfigureRequest(const Received& request);
  Status OnConfigureAck();
  Status OnTerminateRequest(const PppPacket& request);
  Status OnTerminateAck();
  void OnRestartTimeout();

  PppSender& sender_;
  PppProtocol protocol_;
  PppState state_ = PppState::kInitial;
  // Configure-Requests since the peer last answered one, and Terminate-Requests since the link began to close.
  int requestsUnanswered_ = 0;
  // Of our latest Configure-Request, which alone a Configure-Ack, -Nak or -Reject may answer.
  std::optional<uint8_t> requestId_;
  int terminatesSent_ = 0;
  RestartTimer restart_{[this] { OnRestartTimeout(); }};
};

}  // namespace zorv::net
