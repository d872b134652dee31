#include "update/net/ppp/control_protocol.h"

#include <algorithm>

#include "update/net/log.h"

namespace zorv::net {

using enum PppState;

namespace {

// The states in which a request of ours waits for its answer.
bool AwaitsAnswer(PppState state) { return state >= kClosing && state <= kAckSent; }

}  // namespace

void ControlProtocol::Enter(PppState state) {
  state_ = state;
  // A protocol that starts again, after the link was down, gets its whole count of requests.
  if (!AwaitsAnswer(state)) {
    restart_.Stop();
    requestsUnanswered_ = 0;
  }
}

Status ControlProtocol::SendConfigureRequest() {
  // A request that could not be sent is like one that was lost.
  ++requestsUnanswered_;
  restart_.Start();
  return TransmitConfigureRequest();
}

Status ControlProtocol::Request(PppCode code, ByteSpan data, size_t size) {
  uint8_t id = 0;
  const Status sent = sender_.SendRequest(protocol_, code, data, size, &id);
  if (code == PppCode::kConfigureRequest) requestId_ = id;
  return sent;
}

void ControlProtocol::OnRestartTimeout() {
  if (state_ == kStopping || state_ == kClosing) {
    if (terminatesSent_ >= kMaxTerminate) return Enter(state_ == kClosing ? kClosed : kStopped);
    ++terminatesSent_;
    restart_.Start();
    IgnoreError(Logged(Request(PppCode::kTerminateRequest, {}, requestLength()), "PPP request not sent = %r\n"));
    return;
  }
  if (!AwaitsAnswer(state_)) return;
  if (requestsUnanswered_ >= kMaxConfigure) {
    DebugPrint("PPP peer did not answer %d requests\n", requestsUnanswered_);
    return Enter(kStopped);
  }
  if (state_ == kAckReceived) Enter(kRequestSent);
  IgnoreError(Logged(SendConfigureRequest(), "PPP request not sent = %r\n"));
}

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
    if (packet.code != PppCode::kConfigureRequest) {
      // One that the restart timer has sent again since: its own answer is yet to come.
      if (packet.id != requestId_) return DebugPrint("PPP answer to an earlier request, id %d\n", packet.id);
      requestsUnanswered_ = 0;
    }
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
    // The peer has one restart period to close the link its way; then it is closed ours.
    terminatesSent_ = kMaxTerminate;
    Enter(kStopping);
    restart_.Start();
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
  terminatesSent_ = 1;
  Enter(kStopping);
  restart_.Start();
  return Status::kSuccess;
}

}  // namespace zorv::net
