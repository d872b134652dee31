#include "sim/core/events.h"
#include "sim/net/network.h"

namespace zorv::sim {
namespace {

constexpr uint16_t kChosenPort = 49152;

class Udp4Child : public NetworkChild {
 public:
  using NetworkChild::NetworkChild;
  void* interface() override { return &protocol_; }

 private:
  // The firmware reassembles a datagram that came in several IP fragments, and hands it over in those fragments'
  // payloads, with one more fragment entry at the end of the record for each.
  static constexpr size_t kMtu = 1500;
  static constexpr size_t kIp4Header = 20;
  static constexpr size_t kUdpHeader = 8;
  static constexpr size_t kFirstPiece = kMtu - kIp4Header - kUdpHeader;
  static constexpr size_t kLaterPiece = kMtu - kIp4Header;
  // Enough for the largest datagram that an IPv4 header's length allows.
  static constexpr size_t kMostPieces = 45;
  static_assert(kFirstPiece + (kMostPieces - 1) * kLaterPiece >= UINT16_MAX - kIp4Header - kUdpHeader);

  struct ReceiveRecord {
    efi::Udp4ReceiveData data;
    efi::Fragment more[kMostPieces - 1];
  };
  static_assert(offsetof(ReceiveRecord, more) == sizeof(efi::Udp4ReceiveData));

  struct Loan {
    Packet bytes;
    ReceiveRecord record;
  };

  Status GetModeData(efi::Udp4Config* config, void*, void*, void*) {
    if (!config_) return Status::kNotStarted;
    *config = *config_;
    return Status::kSuccess;
  }

  Status Configure(const efi::Udp4Config* config) {
    config_ = *config;
    if (config->stationPort == 0) config_->stationPort = kChosenPort;
    return Status::kSuccess;
  }

  Status Routes(efi::Boolean, const efi::Ip4Address* subnet, const efi::Ip4Address* mask,
                const efi::Ip4Address* gateway) {
    if (*gateway == efi::Ip4Address{}) return Status::kInvalidParameter;
    table_.routes.push_back({*subnet, *mask, *gateway});
    return Status::kSuccess;
  }

  Status Transmit(efi::Udp4Token* token) {
    if (!config_) return Status::kNotStarted;
    const efi::Udp4Session session = *token->toSend->session;
    if (session.sourcePort != config_->stationPort) return Status::kInvalidParameter;
    if (!table_.Reaches(config_->stationAddress, config_->subnetMask, session.destinationAddress)) {
      return Status::kNotFound;
    }
    Hold(*token);
    Later([this, token, session] {
      if (!Holds(token)) return;
      const auto* bytes = static_cast<const uint8_t*>(token->toSend->fragments[0].buffer);
      adapter_.sentDatagrams.push_back(
          {The<Events>().now(), *config_, session, {bytes, bytes + token->toSend->dataLength}});
      if (adapter_.onDatagram) reply_ = adapter_.onDatagram(adapter_.sentDatagrams.back());
      Complete(token);
    });
    return Status::kSuccess;
  }

  Status Receive(efi::Udp4Token* token) {
    Hold(*token);
    Later([this, token] { HandOver(token); }, 5ms);
    return Status::kSuccess;
  }

  Status Cancel(efi::Udp4Token* token) { return Abort(token); }
  Status Poll() { return Status::kNotReady; }

  void HandOver(efi::Udp4Token* token) {
    if (!reply_ || !Holds(token)) return;
    const auto loan = std::make_shared<Loan>(Loan{*std::exchange(reply_, std::nullopt), {}});
    efi::Udp4ReceiveData& data = loan->record.data;
    data = {.recycle = Lend(loan), .dataLength = static_cast<uint32_t>(loan->bytes.size())};
    efi::Fragment* pieces = data.fragments;
    for (size_t offset = 0; offset < loan->bytes.size() || data.fragmentCount == 0;) {
      ASSERT(data.fragmentCount < kMostPieces);
      const size_t size = std::min(data.fragmentCount == 0 ? kFirstPiece : kLaterPiece, loan->bytes.size() - offset);
      pieces[data.fragmentCount++] = {static_cast<uint32_t>(size), loan->bytes.data() + offset};
      offset += size;
    }
    token->received = &data;
    Complete(token);
  }

  Interface<efi::Udp4Protocol, Udp4Child> protocol_{{.GetModeData = METHOD(Udp4Child, GetModeData),
                                                     .Configure = METHOD(Udp4Child, Configure),
                                                     .Routes = METHOD(Udp4Child, Routes),
                                                     .Transmit = METHOD(Udp4Child, Transmit),
                                                     .Receive = METHOD(Udp4Child, Receive),
                                                     .Cancel = METHOD(Udp4Child, Cancel),
                                                     .Poll = METHOD(Udp4Child, Poll)},
                                                    this};
  std::optional<efi::Udp4Config> config_;
  RouteTable table_;
  std::optional<Packet> reply_;
};

}  // namespace

std::unique_ptr<NetworkChild> MakeUdp4Child(Adapter& adapter) { return std::make_unique<Udp4Child>(adapter); }

}  // namespace zorv::sim
