#include "update/net/ppp/discovery.h"

#include "base/debug.h"

namespace zorv::net {
namespace {

constexpr int kMaxRetries = 5;

// Logs why a frame is dropped.
template <typename... Arguments>
bool Require(bool condition, std::string_view complaint, const Arguments&... arguments) {
  if (!condition) DebugPrint(complaint, arguments...);
  return condition;
}

}  // namespace

// What a PADO or a PADS says. Of a tag that repeats, the last counts.
struct PppoeDiscovery::Offer {
  std::optional<ByteSpan> serviceName;
  bool namesOurService = false;
  std::optional<ByteSpan> acName;
  ByteSpan cookie;
  std::optional<uint32_t> hostUniq;
  // Of a Host-Uniq that is not ours for its length alone.
  std::optional<size_t> hostUniqLength;
  const char* error = nullptr;
};

PppoeDiscovery::Offer PppoeDiscovery::ReadOffer(std::span<const Tag> tags) {
  Offer offer;
  for (const auto& [type, value] : tags) {
    switch (type) {
      case TagType::kServiceName:
        offer.serviceName = value;
        offer.namesOurService |= SameBytes(value, ElementBytes(kServiceName));
        break;
      case TagType::kHostUniq:
        if (value.size() != sizeof hostUniq_) {
          offer.hostUniqLength = value.size();
          return offer;
        }
        offer.hostUniq = static_cast<uint32_t>(LoadNumber(value));
        break;
      case TagType::kAcName:
        offer.acName = value;
        break;
      case TagType::kAcCookie:
        offer.cookie = value;
        break;
      case TagType::kServiceNameError:
        offer.error = "Service-Name-Error";
        break;
      case TagType::kAcSystemError:
        offer.error = "AC-System-Error";
        break;
      case TagType::kGenericError:
        offer.error = "Generic-Error";
        break;
      default:
        break;
    }
  }
  return offer;
}

void PppoeDiscovery::Start() {
  DebugPrint("PPPOE Discovery Phase\n");
  Enter(State::kPadiSent);
  SendRequest();
}

void PppoeDiscovery::OnTimer() {
  // In a session, the link's own deadline watches the peer.
  if (state_ == State::kSession) return;
  if (state_ != State::kPadiSent && state_ != State::kPadrSent) {
    return DebugPrint("PPPOE Debug Message:strange state %d\n", state_);
  }
  const char* request = state_ == State::kPadiSent ? "PADI" : "PADR";
  DebugPrint("PPPOE Debug Message:Timing State %a\n", request);
  if (!Require(retries_++ < kMaxRetries, "PPPOE Debug Message:%a retries exceeded\n", request)) return Fail();
  DebugPrint("PPPOE Debug Message:sending %a\n", request);
  SendRequest();
}

void PppoeDiscovery::OnFrame(const PppoeFrame& frame) {
  DebugPrint("Receive Discovery Session\n");
  const Result<std::vector<Tag>> tags = ParseTags(frame.payload);
  if (!Require(tags.ok(), "Tags is Invalid\n")) return;
  if (frame.code == PppoeCode::kPadt) return OnPadt(frame);
  if (!Require(frame.code == PppoeCode::kPado || frame.code == PppoeCode::kPads,
               "PPPOE Debug Message: unkown packet code 0x%x\n", frame.code)) {
    return;
  }
  const Offer offer = ReadOffer(*tags);
  frame.code == PppoeCode::kPado ? OnPado(frame, offer) : OnPads(frame, offer);
}

// A frame that gets this far shows that a concentrator is there, so the retries start over, even for a frame that its
// contents have yet to make us drop. The discovery's own time limit still ends a stream of those.
bool PppoeDiscovery::IsExpected(const PppoeFrame& frame, State state) {
  const bool expected =
      Require(frame.destination != kBroadcast, "%a Destion is broadcast address\n",
              frame.code == PppoeCode::kPadt ? "PADT" : "PADO") &&
      Require(state_ == state, "State Error: %d\n", state_) &&
      Require(state == State::kPadiSent || frame.source == concentrator_, "Packet not from expected server\n");
  if (expected) retries_ = 0;
  return expected;
}

bool PppoeDiscovery::AnswersLastRequest(const Offer& offer) const {
  return Require(offer.hostUniq.has_value(), "HaveHostUniq = 0\n") &&
         Require(offer.hostUniq == hostUniq_, "wrong Host-Uniq: 0x%x\n", *offer.hostUniq) &&
         Require(!offer.error, "ErrorType: %a\n", offer.error);
}

void PppoeDiscovery::OnPado(const PppoeFrame& frame, const Offer& offer) {
  DebugPrint("PPPOE Receive PADO\n");
  if (!Require(frame.sessionId == 0, "PADO with nonzero session id\n") || !IsExpected(frame, State::kPadiSent) ||
      !Require(!offer.hostUniqLength, "Host-Uniq tag has wrong length: %x\n", offer.hostUniqLength.value_or(0)) ||
      !Require(offer.hostUniq.has_value(), "HaveHostUniq = 0\n") ||
      !Require(offer.acName.has_value(), "ACName == NULL\n") || !Require(!offer.error, "ERROR Type\n") ||
      !Require(offer.hostUniq == hostUniq_, "HostUniq = %x PPPOEService->PPPOEHostUniq = %x\n", *offer.hostUniq,
               hostUniq_) ||
      !Require(offer.namesOurService, "CheckPassFlag = %x\n", offer.namesOurService)) {
    return;
  }
  DebugPrint("Received ACName is %a\n", AsciiFromBytes(*offer.acName));
  concentrator_ = frame.source;
  acName_.assign(offer.acName->begin(), offer.acName->end());
  cookie_.assign(offer.cookie.begin(), offer.cookie.end());
  Enter(State::kPadrSent);
  SendRequest();
}

void PppoeDiscovery::OnPads(const PppoeFrame& frame, const Offer& offer) {
  DebugPrint("PPPOE Receive PADS\n");
  if (!IsExpected(frame, State::kPadrSent) ||
      !Require(!offer.hostUniqLength, "Host-Uniq tag has wrong length: %d\n", offer.hostUniqLength.value_or(0)) ||
      !AnswersLastRequest(offer) || !offer.serviceName) {
    return;
  }
  DebugPrint("ServiceName = %a\n", AsciiFromBytes(*offer.serviceName));
  sessionId_ = frame.sessionId;
  Enter(State::kSession);
  if (!SameBytes(*offer.serviceName, ElementBytes(kServiceName))) Fail();
}

void PppoeDiscovery::OnPadt(const PppoeFrame& frame) {
  if (!Require(frame.sessionId != 0, "PADT with 0 session id\n") || !IsExpected(frame, State::kSession)) return;
  DebugPrint("PPPOEReceivePADT\n");
  if (frame.sessionId != sessionId_) return;
  Enter(State::kPadtReceived);
  failed_ = true;
}

void PppoeDiscovery::Terminate() {
  DebugPrint("PPPOETerminate\n");
  if (state_ == State::kIdle) return DebugPrint("PPPOE Current State is IDLE\n");
  if (state_ == State::kSession) SendPadt();
  Enter(State::kIdle);
  DebugPrint("PPPOEState set to IDLE\n");
  acName_.clear();
  cookie_.clear();
}

void PppoeDiscovery::Enter(State state) {
  state_ = state;
  retries_ = 0;
}

// A request that cannot be sent is like one that is lost: the timer repeats it, and gives up in the end.
void PppoeDiscovery::SendRequest() {
  const bool searching = state_ == State::kPadiSent;
  DebugPrint(searching ? "PPPOE PADI\n" : "PPPOE PADR\n");
  ++hostUniq_;
  std::vector<Tag> tags{{TagType::kServiceName, ElementBytes(kServiceName)}, {TagType::kHostUniq, BytesOf(hostUniq_)}};
  if (!cookie_.empty()) tags.push_back({TagType::kAcCookie, cookie_});
  if (const Result<std::vector<uint8_t>> payload = BuildTags(tags)) {
    IgnoreError(send_({.destination = searching ? kBroadcast : concentrator_,
                       .etherType = EtherType::kDiscovery,
                       .code = searching ? PppoeCode::kPadi : PppoeCode::kPadr,
                       .payload = *payload}));
  }
}

void PppoeDiscovery::SendPadt() {
  DebugPrint("PPPOE PADT\n");
  IgnoreError(send_({.destination = concentrator_,
                     .etherType = EtherType::kDiscovery,
                     .code = PppoeCode::kPadt,
                     .sessionId = sessionId_}));
}

void PppoeDiscovery::Fail() {
  failed_ = true;
  Terminate();
}

}  // namespace zorv::net
