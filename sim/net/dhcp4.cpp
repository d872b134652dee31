#include "uefi/net/dhcp4.h"

#include "sim/net/network.h"

namespace zorv::sim {
namespace {

class Dhcp4Child : public NetworkChild {
 public:
  using NetworkChild::NetworkChild;
  ~Dhcp4Child() override { AbortAll(); }

  void* interface() override { return &protocol_; }

 private:
  Status GetModeData(efi::Dhcp4Mode* mode) {
    *mode = mode_;
    return Status::kSuccess;
  }

  Status Configure(const efi::Dhcp4Config* config) {
    ByteWriter options;
    for (const efi::Dhcp4Option* option : std::span{config->options, config->optionCount}) {
      options.Bytes({reinterpret_cast<const uint8_t*>(option), sizeof *option + option->length});
    }
    adapter_.dhcpOptions = options.Take();
    // The options point into the caller's memory; the callback is all that is kept of them.
    mode_.config.callback = config->callback;
    mode_.config.callbackContext = config->callbackContext;
    mode_.state = efi::Dhcp4State::kInit;
    return Status::kSuccess;
  }

  Status Start(efi::EventHandle done) {
    if (mode_.state != efi::Dhcp4State::kInit) return Status::kNotStarted;
    mode_.state = efi::Dhcp4State::kSelecting;
    started_.event = done;
    Hold(started_);
    if (adapter_.lease || adapter_.dhcpGivesUp) Later([this] { Finish(); }, 1200ms);
    return Status::kSuccess;
  }

  void Finish() {
    if (adapter_.lease && adapter_.dhcpNaks) {
      mode_.state = efi::Dhcp4State::kRequesting;
      Tell(efi::Dhcp4Event::kReceivedNak);
      mode_.state = efi::Dhcp4State::kInit;
      return Complete(&started_);
    }
    mode_.state = adapter_.lease ? efi::Dhcp4State::kBound : efi::Dhcp4State::kInit;
    const Lease lease = adapter_.lease.value_or(Lease{});
    mode_.clientAddress = lease.address;
    mode_.subnetMask = lease.mask;
    mode_.routerAddress = lease.router;
    Complete(&started_);
  }

  void Tell(efi::Dhcp4Event event) {
    if (mode_.config.callback) {
      IgnoreError(
          mode_.config.callback(&protocol_, mode_.config.callbackContext, mode_.state, event, nullptr, nullptr));
    }
  }

  Interface<efi::Dhcp4Protocol, Dhcp4Child> protocol_{
      {METHOD(Dhcp4Child, GetModeData), METHOD(Dhcp4Child, Configure), METHOD(Dhcp4Child, Start)}, this};
  efi::Dhcp4Mode mode_{};
  efi::CompletionToken started_{};
};

}  // namespace

std::unique_ptr<NetworkChild> MakeDhcp4Child(Adapter& adapter) { return std::make_unique<Dhcp4Child>(adapter); }

}  // namespace zorv::sim
