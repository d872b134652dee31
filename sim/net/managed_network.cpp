/*
 * Passes whole Ethernet frames between an adapter and the tokens that the firmware posts. The
 * child listens on the adapter for as long as it lives, but takes frames only while configured and
 * only of its own EtherType. An arriving frame and a receive token may come in either order: each
 * schedules HandOver, which acts once both are there. Transmitted frames are also sent from a
 * deferred action, after the call has returned.
 */
#include "uefi/net/managed_network.h"

#include "sim/net/network.h"

namespace zorv::sim {
namespace {

constexpr size_t kEtherTypeOffset = 12;

class MnpChild : public NetworkChild {
 public:
  explicit MnpChild(Adapter& adapter) : NetworkChild(adapter) { adapter.listeners.push_back(&listener_); }
  // The adapter keeps a bare pointer to listener_, so it has to be removed before the member is
  // destroyed.
  ~MnpChild() override { std::erase(adapter_.listeners, &listener_); }

  void* interface() override { return &protocol_; }

 private:
  // Keeps a frame and its description together, because the pointers in `data` lead into `frame`.
  struct Loan {
    Packet frame;
    efi::MnpReceiveData data;
  };

  Status GetModeData(efi::MnpConfig*, efi::SimpleNetworkMode* mode) {
    *mode = adapter_.mode();
    return config_ ? Status::kSuccess : Status::kNotStarted;
  }

  Status Configure(const efi::MnpConfig* config) {
    config_ = config ? std::optional{*config} : std::nullopt;
    // Frames queued under the old settings are dropped on every call, but posted tokens are
    // aborted only when the configuration is taken away.
    queue_.clear();
    if (!config) AbortAll();
    return Status::kSuccess;
  }

  Status Transmit(efi::MnpToken* token) {
    if (!config_) return Status::kNotStarted;
    const efi::MnpTransmitData& data = *token->toSend;
    // Accepts only a frame whose first fragment already contains the header: no destination to
    // fill in, and lengths that add up, such as 14 + 46 for a fragment of 60 bytes. The check
    // precedes Hold, so a refused token is never held.
    if (data.destination || data.headerLength + data.dataLength != data.fragments[0].length) {
      return Status::kInvalidParameter;
    }
    Hold(*token);
    Later([this, token] {
      // A cancelled token may no longer exist, so it is looked up by address before it is read.
      // The payload is read only now, which means the caller must leave it untouched until the
      // event is signalled.
      if (!Holds(token)) return;
      const auto* bytes = static_cast<const uint8_t*>(token->toSend->fragments[0].buffer);
      adapter_.PutOnWire({bytes, bytes + token->toSend->fragments[0].length});
      Complete(token);
    });
    return Status::kSuccess;
  }

  Status Receive(efi::MnpToken* token) {
    if (!config_) return Status::kNotStarted;
    Hold(*token);
    receiving_ = token;
    Later([this] { HandOver(); });
    return Status::kSuccess;
  }

  Status Cancel(efi::MnpToken* token) { return Abort(token); }
  Status Poll() { return Status::kNotReady; }

  void OnFrame(const Packet& frame) {
    // The type follows two addresses of six bytes each. A frame too short to contain it counts as
    // type 0.
    if (!config_ || ByteReader{Clip(ByteSpan{frame}, kEtherTypeOffset)}.BigU16().valueOr(0) != config_->etherType)
      return;
    queue_.push_back(frame);
    Later([this] { HandOver(); });
  }

  void HandOver() {
    // receiving_ is not cleared after use; Holds tells whether it is still posted, and is false
    // for the initial null.
    if (queue_.empty() || !Holds(receiving_)) return;
    const auto loan = std::make_shared<Loan>(Loan{std::move(queue_.front())});
    queue_.pop_front();
    const auto size = static_cast<uint32_t>(loan->frame.size());
    const uint32_t headerSize = adapter_.mode().mediaHeaderSize;
    uint8_t* bytes = loan->frame.data();
    // The recycle event shares ownership of the loan, so the pointers below stay valid until the
    // firmware signals it. A frame of 60 bytes with a header of 14 gives a dataLength of 46.
    loan->data = {.recycle = Lend(loan),
                  .packetLength = size,
                  .headerLength = headerSize,
                  .addressLength = sizeof(efi::EthernetAddress),
                  .dataLength = size - headerSize,
                  .etherType = config_->etherType,
                  .destination = bytes,
                  .source = bytes + sizeof(efi::EthernetAddress),
                  .header = bytes,
                  .data = bytes + headerSize};
    // Set before Complete, whose signal may run the code that reads it.
    receiving_->received = &loan->data;
    Complete(receiving_);
  }

  Interface<efi::ManagedNetworkProtocol, MnpChild> protocol_{{.GetModeData = METHOD(MnpChild, GetModeData),
                                                              .Configure = METHOD(MnpChild, Configure),
                                                              .Transmit = METHOD(MnpChild, Transmit),
                                                              .Receive = METHOD(MnpChild, Receive),
                                                              .Cancel = METHOD(MnpChild, Cancel),
                                                              .Poll = METHOD(MnpChild, Poll)},
                                                             this};
  std::function<void(const Packet&)> listener_ = [this](const Packet& frame) { OnFrame(frame); };
  std::optional<efi::MnpConfig> config_;
  std::deque<Packet> queue_;
  efi::MnpToken* receiving_ = nullptr;
};

}  // namespace

std::unique_ptr<NetworkChild> MakeMnpChild(Adapter& adapter) { return std::make_unique<MnpChild>(adapter); }

}  // namespace zorv::sim
