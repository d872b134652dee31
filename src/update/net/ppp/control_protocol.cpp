#include "update/net/ppp/control_protocol.h"

#include <algorithm>

#include "update/net/log.h"

namespace zorv::net {

using enum PppState;

void ControlProtocol::Interpret(const PppPacket& packet) {
  LogArrival(packet);
  if (state_ < kStopping) return;

  Received received{packet};
  if (packet.code >= PppCode::kConfigureRequest && packet.code <= PppCode::kConfigureReject) {
    Result<std::vector<PppOption>> options = ParsePppOptions(packet.data);
    if (!options || !std::all_of(options->begin(), options->end(), [this](auto& o) { return IsWellFormed(o); })) {
      return DebugPrint("PPP options are malformed\n");
    }
    received.options = *std::move(options);
  }
  IgnoreError(Logged(Dispatch(received), "PPP answer not sent = %r\n"));
}

Status ControlProtocol::Dispatch(const Received& packet) {
  switch (packet.code) {
    case PppCode::kConfigureRequest:
      return OnConfigureRequest(packet);
    case PppCode::kConfigureAck:
      return OnConfigureAck();
    case PppCode::kTerminateRequest:
      return OnTerminateRequest(packet);
    case PppCode::kTerminateAck:
      return OnTerminateAck();
    default:
      return OnOther(packet);
  }
}

Status ControlProtocol::OnConfigureRequest(const Received& request) {
  if (state_ == kStopping) return Status::kSuccess;
  if (state_ == kOpened) TRY(SendConfigureRequest());
  const bool acknowledged = TRY(CheckRequest(request));
  if (state_ == kAckReceived) {
    Enter(acknowledged ? kOpened : kAckReceived);
  } else {
    Enter(acknowledged ? kAckSent : kRequestSent);
  }
  return Status::kSuccess;
}

Status ControlProtocol::OnConfigureAck() {
  switch (state_) {
    case kRequestSent:
      Enter(kAckReceived);
      break;
    case kAckSent:
      Enter(kOpened);
      break;
    case kStopping:
      break;
    default:
      return Renegotiate();
  }
  return Status::kSuccess;
}

Status ControlProtocol::OnTerminateRequest(const PppPacket& request) {
  if (state_ == kOpened) {
    Enter(kStopping);
    return Answer(request, PppCode::kTerminateAck, request.data);
  }
  TRY(Answer(request, PppCode::kTerminateAck, request.data));
  Enter(state_ == kStopping ? kStarting : kRequestSent);
  return Status::kSuccess;
}

Status ControlProtocol::OnTerminateAck() {
  switch (state_) {
    case kAckReceived:
      Enter(kRequestSent);
      break;
    case kStopping:
      Enter(kStopped);
      break;
    case kOpened:
      return Renegotiate();
    default:
      break;
  }
  return Status::kSuccess;
}

Status ControlProtocol::Renegotiate() {
  TRY(SendConfigureRequest());
  if (state_ == kAckReceived || state_ == kOpened) Enter(kRequestSent);
  return Status::kSuccess;
}

Status ControlProtocol::BeginTermination() {
  TRY(Request(PppCode::kTerminateRequest, {}, requestLength()));
  Enter(kStopping);
  return Status::kSuccess;
}

}  // namespace zorv::net
