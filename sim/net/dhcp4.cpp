/*
 * Plays the DHCP driver and its server at the level of the protocol's calls; no DHCP frame goes on
 * the wire. Configure claims the adapter's single DHCP service for a child, Start schedules
 * Finish, and Finish moves the state on while it reports each step to the caller's callback.
 * State, owner and bound lease live in the adapter and are shared by its children, while the
 * callback and the pending token belong to the child.
 */
#include "uefi/net/dhcp4.h"

#include "base/byte_writer.h"
#include "sim/net/network.h"

namespace zorv::sim {
namespace {

using efi::Dhcp4Event;
using efi::Dhcp4State;

// The server's offer or ACK, as the driver hands it to its callback.
Packet ServerMessage(const Lease& lease) {
  // Apart from the address, the header is zeros: 16 + 4 + 216 = 236 bytes. The cookie adds 4, each
  // address option 6 and the end mark 1, so a message with a router has 253 bytes and one without
  // has 247.
  constexpr size_t kAddressOffset = 16;
  constexpr size_t kBootpHeaderSize = 236;
  constexpr uint32_t kMagicCookie = 0x63825363;
  constexpr uint8_t kSubnetMask = 1, kRouter = 3, kEnd = 255;  // option codes
  constexpr auto kAddressSize = static_cast<uint8_t>(sizeof(efi::Ip4Address));
  constexpr auto kRecordHeaderSize = static_cast<uint32_t>(sizeof(efi::Dhcp4Packet));
  ByteWriter message;
  message.Zeros(kAddressOffset).Write(lease.address).Zeros(kBootpHeaderSize - kAddressOffset - sizeof lease.address);
  message.BigU32(kMagicCookie).U8(kSubnetMask).U8(kAddressSize).Write(lease.mask);
  if (lease.router != efi::Ip4Address{}) message.U8(kRouter).U8(kAddressSize).Write(lease.router);
  const Packet bytes = message.U8(kEnd).Take();
  const auto length = static_cast<uint32_t>(bytes.size());
  return ByteWriter{}.Write(efi::Dhcp4Packet{length + kRecordHeaderSize, length}).Bytes(bytes).Take();
}

// The firmware's driver declines these itself once the server has acknowledged them.
bool DeclinedByTheDriver(const Lease& lease) {
  // The first byte is widened before the shift, because a value of 128 or more shifted by 24 does
  // not fit in an int.
  const auto number = [](const efi::Ip4Address& a) { return uint32_t{a[0]} << 24 | a[1] << 16 | a[2] << 8 | a[3]; };
  const uint32_t address = number(lease.address);
  const uint32_t mask = number(lease.mask);
  // The host part is all ones, as in an address ending in 255 under the mask 255.255.255.0. Masks
  // with at most one host bit are exempt, since they leave no room for a separate broadcast
  // address.
  const bool subnetBroadcast = ~mask > 1 && (address | mask) == UINT32_MAX;
  // The inverted mask must be a solid run of low ones. For 0xFFFFFF00, 0xFF & 0x100 is 0; for
  // 0xFF00FF00, 0x00FF00FF & 0x00FF0100 is 0x00FF0000, a gap. A zero mask passes this test through
  // wraparound, so it is checked separately below.
  const bool gaps = (~mask & (~mask + 1)) != 0;
  return address == 0 || address == UINT32_MAX || mask == 0 || gaps || subnetBroadcast;
}

class Dhcp4Child : public NetworkChild {
 public:
  using NetworkChild::NetworkChild;
  ~Dhcp4Child() override {
    // started_ is a member of this class and is gone by the time the base destructor runs, so it
    // must leave the held list here.
    AbortAll();
    // The firmware gives the service up, but leaves its state as it was.
    if (adapter_.dhcpOwner == this) adapter_.dhcpOwner = nullptr;
  }

  void* interface() override { return &protocol_; }

 private:
  Dhcp4State& state() { return adapter_.dhcpState; }
  bool Owns() const { return adapter_.dhcpOwner == this; }

  Status GetModeData(efi::Dhcp4Mode* mode) {
    *mode = mode_;
    // These fields come from the adapter, so a child that does not own the service sees the same
    // lease as the owner.
    mode->state = state();
    mode->clientAddress = adapter_.dhcpBound.address;
    mode->subnetMask = adapter_.dhcpBound.mask;
    mode->routerAddress = adapter_.dhcpBound.router;
    return Status::kSuccess;
  }

  Status Configure(const efi::Dhcp4Config* config) {
    // Selecting and requesting are excluded, so a callback that runs inside Finish cannot
    // reconfigure the service.
    const bool between =
        state() == Dhcp4State::kStopped || state() == Dhcp4State::kInit || state() == Dhcp4State::kBound;
    if (!between || (adapter_.dhcpOwner && !Owns())) return Status::kAccessDenied;
    // A null configuration gives up ownership but leaves the state and the bound lease alone.
    if (!config) {
      if (Owns()) adapter_.dhcpOwner = nullptr;
      return Status::kSuccess;
    }
    ByteWriter options;
    for (const efi::Dhcp4Option* option : std::span{config->options, config->optionCount}) {
      options.Bytes({reinterpret_cast<const uint8_t*>(option), sizeof *option + option->length});
    }
    adapter_.dhcpOptions = options.Take();
    // The options point into the caller's memory; the callback is all that is kept of them.
    mode_.config.callback = config->callback;
    mode_.config.callbackContext = config->callbackContext;
    adapter_.dhcpOwner = this;
    // A bound state survives Configure. Start then answers kAlreadyStarted until Stop and another
    // Configure have led back to kInit.
    if (state() == Dhcp4State::kStopped) state() = Dhcp4State::kInit;
    return Status::kSuccess;
  }

  Status Start(efi::EventHandle done) {
    if (!Owns()) return Status::kNotStarted;
    if (state() != Dhcp4State::kInit) return Status::kAlreadyStarted;
    state() = Dhcp4State::kSelecting;
    ++adapter_.dhcpDiscovers;
    started_.event = done;
    Hold(started_);
    // With neither a lease nor dhcpGivesUp nothing is scheduled, and the attempt stays in
    // kSelecting until it is stopped or the child is destroyed.
    if (adapter_.lease || adapter_.dhcpGivesUp) Later([this] { Finish(); }, 1200ms);
    return Status::kSuccess;
  }

  Status Stop() {
    if (!Owns() && state() != Dhcp4State::kStopped) return Status::kAccessDenied;
    // State and lease are reset before the token is aborted, so code woken by the event already
    // sees the service stopped.
    state() = Dhcp4State::kStopped;
    adapter_.dhcpBound = {};
    if (Holds(&started_)) IgnoreError(Abort(&started_));
    return Status::kSuccess;
  }

  void Finish() {
    // The attempt was stopped during the delay, and Stop has dealt with the token.
    if (state() != Dhcp4State::kSelecting) return;
    adapter_.dhcpBound = {};
    if (!adapter_.lease) {
      state() = Dhcp4State::kInit;
      // Giving up completes the token in the same way as success does; the caller tells them apart
      // by the state, which is kInit here and kBound after a lease.
      return Complete(&started_);
    }
    Packet message = ServerMessage(*adapter_.lease);
    // Tell passes the current state along, so the offer is reported in kSelecting and the answer
    // to the request in kRequesting. The packet lives only until Finish returns.
    Tell(Dhcp4Event::kReceivedOffer, message.data());
    state() = Dhcp4State::kRequesting;
    if (adapter_.dhcpNaks) {
      Tell(Dhcp4Event::kReceivedNak);
    } else {
      Tell(Dhcp4Event::kReceivedAck, message.data());
      if (DeclinedByTheDriver(*adapter_.lease)) Tell(Dhcp4Event::kSendDecline);
    }
    const bool bound = !adapter_.dhcpNaks && !DeclinedByTheDriver(*adapter_.lease);
    state() = bound ? Dhcp4State::kBound : Dhcp4State::kInit;
    if (bound) adapter_.dhcpBound = *adapter_.lease;
    Complete(&started_);
  }

  // The callback's answer is ignored, so it can watch the exchange but not turn an offer down.
  void Tell(Dhcp4Event event, void* packet = nullptr) {
    if (mode_.config.callback) {
      IgnoreError(mode_.config.callback(&protocol_, mode_.config.callbackContext, state(), event, packet, nullptr));
    }
  }

  Interface<efi::Dhcp4Protocol, Dhcp4Child> protocol_{{.GetModeData = METHOD(Dhcp4Child, GetModeData),
                                                       .Configure = METHOD(Dhcp4Child, Configure),
                                                       .Start = METHOD(Dhcp4Child, Start),
                                                       .Stop = METHOD(Dhcp4Child, Stop)},
                                                      this};
  efi::Dhcp4Mode mode_{};
  efi::CompletionToken started_{};
};

}  // namespace

std::unique_ptr<NetworkChild> MakeDhcp4Child(Adapter& adapter) { return std::make_unique<Dhcp4Child>(adapter); }

}  // namespace zorv::sim
