#include "update/net/ppp/lcp.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/debug.h"

namespace zorv::net {
namespace {

enum Option : uint8_t {
  kMru = 1,
  kAsyncControlCharacterMap = 2,
  kAuthenticationProtocol = 3,
  kMagicNumber = 5,
  kProtocolFieldCompression = 7,
  kAddressAndControlFieldCompression = 8,
  kFcsAlternatives = 9,
};

// Where the identifier would stand if the payload were a control packet.
constexpr size_t kIdOffset = 3;

void WriteShortOption(ByteWriter& out, Option type, uint16_t value) { out.U8(type).U8(4).BigU16(value); }
void WriteMagicNumber(ByteWriter& out, uint32_t value) { out.U8(kMagicNumber).U8(6).BigU32(value); }

}  // namespace

Status LCPService::TransmitConfigureRequest() {
  DebugPrint("LCP Send Config Req\n");
  magicNumber_ = NewTransactionId();
  ByteWriter options;
  WriteShortOption(options, kMru, kPppMru);
  WriteMagicNumber(options, magicNumber_);
  return Request(PppCode::kConfigureRequest, options.bytes());
}

Status LCPService::SendProtocolReject(ByteSpan payload) {
  return Answer({.id = ReadAt<uint8_t>(payload, kIdOffset).valueOr(0)}, PppCode::kProtocolReject, payload);
}

void LCPService::LogArrival(const PppPacket& packet) const {
  static constexpr const char* kStateNames[] = {"Closing", "Stopping", "Req Sent", "Ack Rcvd", "Ack Sent", "Open"};
  DebugPrint("LCPCurrentState = %x\n", state());
  DebugPrint("PPP_LCP_Interpret\n");
  if (state() < PppState::kClosing) return;
  DebugPrint("LCP %a State\n", kStateNames[ToUnderlying(state()) - ToUnderlying(PppState::kClosing)]);
  if (state() == PppState::kOpened) DebugPrint("received LCP code is %d\n", packet.code);
}

bool LCPService::IsWellFormed(const PppOption& option) const {
  switch (option.type) {
    case kMru:
      return option.value.size() == sizeof kPppMru;
    case kAuthenticationProtocol:
      return option.value.size() >= sizeof(PppProtocol);
    case kMagicNumber:
      return option.value.size() == sizeof magicNumber_;
    default:
      return true;
  }
}

Result<bool> LCPService::CheckRequest(const Received& request) {
  DebugPrint("LCP_Configure_Req_Check\n");
  ByteWriter naks;
  ByteWriter rejects;
  std::optional<PppProtocol> authentication;
  uint16_t peerMru = kPppMru;
  for (const PppOption& option : request.options) {
    ByteReader value{option.value};
    switch (option.type) {
      case kAuthenticationProtocol:
        authentication = PppProtocol{*value.BigU16()};
        if (authentication != PppProtocol::kPap && authentication != PppProtocol::kChap) {
          WriteShortOption(naks, kAuthenticationProtocol, ToUnderlying(PppProtocol::kPap));
        }
        break;
      case kMagicNumber:
        if (*value.BigU32() == magicNumber_) WriteMagicNumber(naks, NewTransactionId());
        break;
      case kMru:
        // Zero in the session record would stand for all that the session holds.
        peerMru = std::clamp(*value.BigU16(), kLeastIpv4Mru, kPppMru);
        break;
      case kAsyncControlCharacterMap:
      case kProtocolFieldCompression:
      case kAddressAndControlFieldCompression:
      case kFcsAlternatives:
        break;
      default:
        rejects.Bytes(option.whole);
    }
  }

  if (naks.size() > 0) {
    DebugPrint("LCP Send NACK Message\n");
    TRY(Answer(request, PppCode::kConfigureNak, naks.bytes()));
    return false;
  }
  if (rejects.size() > 0) {
    TRY(Answer(request, PppCode::kConfigureReject, rejects.bytes()));
    return false;
  }
  DebugPrint("LCP Send ACK Message\n");
  TRY(Answer(request, PppCode::kConfigureAck, request.data));
  if (authentication) DebugPrint(authentication == PppProtocol::kPap ? "PPP_PAP_PROTOCOL\n" : "PPP_CHAP_PROTOCOL\n");
  authentication_ = authentication;
  peerMru_ = peerMru;
  return true;
}

// A Nak or a Reject does not change what we ask for.
Status LCPService::OnOther(const Received& packet) {
  using enum PppState;
  const bool stopping = state() == kStopping;
  switch (packet.code) {
    case PppCode::kConfigureNak:
      return stopping ? Status::kSuccess : Renegotiate();
    case PppCode::kConfigureReject:
      return state() == kAckReceived || state() == kOpened ? Renegotiate() : Status::kSuccess;
    case PppCode::kCodeReject:
      if (state() == kOpened) return BeginTermination();
      Enter(kStopped);
      return Status::kSuccess;
    case PppCode::kEchoRequest:
      return stopping ? Status::kSuccess : SendEchoReply(packet);
    case PppCode::kEchoReply:
      return state() == kOpened ? Status::kSuccess : RejectCode(packet);
    case PppCode::kDiscardRequest:
      return Status::kSuccess;
    default:
      return RejectCode(packet);
  }
}

Status LCPService::SendEchoReply(const PppPacket& request) {
  DebugPrint("LCP Send Echo Reply\n");
  ByteReader in{request.data};
  TRY(in.Skip(sizeof magicNumber_));
  return Answer(request, PppCode::kEchoReply, ByteWriter{}.BigU32(magicNumber_).Bytes(in.Rest()).bytes());
}

}  // namespace zorv::net
