// PPPoE discovery: finds an access concentrator, gets a session from it, and ends that session.
#pragma once

#include <functional>
#include <optional>
#include <string_view>

#include "update/net/ppp/pppoe_frame.h"

namespace zorv::net {

class PppoeDiscovery {
 public:
  // The one that a concentrator must offer and echo.
  static constexpr std::string_view kServiceName = "BIOS";

  enum class State { kIdle, kPadiSent, kPadrSent, kSession, kPadtReceived };
  using Sender = std::function<Status(const PppoeFrame&)>;

  explicit PppoeDiscovery(Sender send) : send_(std::move(send)) {}

  State state() const { return state_; }
  // The retries ran out, the concentrator gave another service, or it ended the session.
  bool failed() const { return failed_; }
  const EthernetAddress& concentrator() const { return concentrator_; }
  uint16_t sessionId() const { return sessionId_; }
  // Of the offer that was taken, until the end.
  ByteSpan acName() const { return acName_; }
  ByteSpan cookie() const { return cookie_; }
  // Of the request that has had no answer yet.
  int retries() const { return retries_; }

  void Start();
  // Repeats the request that has had no answer, five times at most.
  void OnTimer();
  void OnFrame(const PppoeFrame& frame);
  void Terminate();

 private:
  struct Offer;

  static Offer ReadOffer(std::span<const Tag> tags);
  bool IsExpected(const PppoeFrame& frame, State state);
  bool AnswersLastRequest(const Offer& offer) const;
  void OnPado(const PppoeFrame& frame, const Offer& offer);
  void OnPads(const PppoeFrame& frame, const Offer& offer);
  void OnPadt(const PppoeFrame& frame);
  void Enter(State state);
  void SendRequest();
  void SendPadt();
  void Fail();

  Sender send_;
  State state_ = State::kIdle;
  bool failed_ = false;
  int retries_ = 0;
  uint32_t hostUniq_ = 0;
  EthernetAddress concentrator_{};
  uint16_t sessionId_ = 0;
  std::vector<uint8_t> acName_;
  std::vector<uint8_t> cookie_;
};

}  // namespace zorv::net
