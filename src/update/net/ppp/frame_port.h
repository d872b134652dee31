// Sends and receives PPPoE frames through a Managed Network child. Use it at the callback level, where it calls back.
#pragma once

#include "base/event.h"
#include "uefi/net/managed_network.h"
#include "update/net/ppp/pppoe_frame.h"
#include "update/net/service_child.h"

namespace zorv::net {

class FramePort {
 public:
  using Receiver = std::function<void(const PppoeFrame&)>;

  // Starts out listening for discovery frames.
  Status Open(Handle adapter, Handle agent);
  const EthernetAddress& address() const { return address_; }

  Status Listen(EtherType type);
  // Goes on until StopReceiving, or until the driver reports an error.
  Status StartReceiving(Receiver receiver);
  void StopReceiving();

  // Fills in the source address.
  Status Send(PppoeFrame frame);
  bool sending() const { return !outgoing_.empty(); }

 private:
  struct Outgoing {
    SecretBytes bytes;
    efi::MnpTransmitData data;
    efi::MnpToken token;
    Event sent;
  };

  Status PostReceive();
  void OnReceived();
  void Forget(const Outgoing* outgoing);

  EthernetAddress address_{};
  uint16_t headerSize_ = 0;
  std::vector<std::unique_ptr<Outgoing>> outgoing_;
  Receiver receiver_;
  Event received_;
  efi::MnpToken receiveToken_{};
  // Last, so that it lets go of the tokens while they still exist.
  ServiceChild<efi::ManagedNetworkProtocol> mnp_;
};

}  // namespace zorv::net
