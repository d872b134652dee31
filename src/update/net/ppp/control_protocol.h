// What LCP and IPCP share: the states of a negotiation, and the ways to answer a packet. Unlike RFC 1661's automaton
// they have no restart timer: a request is repeated only in answer to a packet.
#pragma once

#include "update/net/ppp/ppp_packet.h"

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
  PppState state() const { return state_; }
  void Enter(PppState state) { state_ = state; }
  bool failed() const { return state_ >= PppState::kStarting && state_ <= PppState::kStopped; }

  // Drops a packet whose options are malformed, and any packet before the negotiation starts or after it has failed.
  void Interpret(const PppPacket& packet);
  virtual Status SendConfigureRequest() = 0;
  // Of that request, which a Terminate-Request is padded to.
  virtual size_t requestLength() const = 0;

 protected:
  // With the options of the four Configure packets.
  struct Received : PppPacket {
    std::vector<PppOption> options;
  };

  ControlProtocol(PppSender& sender, PppProtocol protocol) : sender_(sender), protocol_(protocol) {}
  ~ControlProtocol() = default;

  virtual void LogArrival(const PppPacket& packet) const = 0;
  virtual bool IsWellFormed(const PppOption& option) const = 0;
  // Answers the peer's Configure-Request, and returns whether that was with an Ack.
  virtual Result<bool> CheckRequest(const Received& request) = 0;
  // Handles the codes that the two protocols treat differently.
  virtual Status OnOther(const Received& packet) = 0;

  Status Request(PppCode code, ByteSpan data = {}, size_t size = 0) {
    return sender_.SendRequest(protocol_, code, data, size);
  }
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

  PppSender& sender_;
  PppProtocol protocol_;
  PppState state_ = PppState::kInitial;
};

}  // namespace zorv::net
