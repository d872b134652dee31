// Network adapters. Each has the firmware's services from raw frames up to TCP, but no stack between them: a test plays
// the other end at the level that it cares about. Until it does, the network is silent.
#pragma once

#include <deque>
#include <optional>
#include <string>

#include "sim/net/service.h"
#include "uefi/net/dhcp4.h"
#include "uefi/net/simple_network.h"
#include "uefi/net/tcp4.h"
#include "uefi/net/udp4.h"

namespace zorv::sim {

using Packet = std::vector<uint8_t>;

struct Lease {
  efi::Ip4Address address;
  efi::Ip4Address mask;
  efi::Ip4Address router;
};

struct Datagram {
  Duration time;
  efi::Udp4Config config;
  efi::Udp4Session session;
  Packet data;
};

// The server's end of a TCP connection.
struct TcpPeer {
  void Send(ByteSpan bytes) { unread.insert(unread.end(), bytes.begin(), bytes.end()); }

  efi::Tcp4AccessPoint accessPoint;
  // All that the firmware has sent.
  std::string received;
  // The firmware gets it in pieces of odd sizes, and then the end of the stream if `closed` is set.
  Packet unread;
  size_t readPosition = 0;
  bool closed = false;
};

class Adapter {
 public:
  explicit Adapter(uint8_t number);

  Handle handle() const { return handle_; }
  const efi::SimpleNetworkMode& mode() const { return mode_; }
  const efi::EthernetAddress& address() const { return mode_.currentAddress.ethernet; }
  efi::SimpleNetworkProtocol& simpleNetwork() { return simpleNetwork_; }
  size_t childCount() const;

  // Frames
  void PutOnWire(Packet frame);
  // Reaches Simple Network and every Managed Network child that listens for its type.
  void Deliver(const Packet& frame);
  std::vector<Packet> sentFrames;
  std::function<void(const Packet& frame)> onFrame;
  std::vector<std::function<void(const Packet& frame)>*> listeners;

  // DHCP
  std::optional<Lease> lease;
  // The client gives up, in place of waiting for a lease for ever.
  bool dhcpGivesUp = false;
  // The server answers the request for `lease` with a NAK.
  bool dhcpNaks = false;
  Packet dhcpOptions;
  // As in the firmware, one attempt at a time for the whole adapter: the state and the child that runs it belong to
  // the service, and outlive a child that is destroyed without being stopped.
  efi::Dhcp4State dhcpState = efi::Dhcp4State::kStopped;
  const NetworkChild* dhcpOwner = nullptr;
  Lease dhcpBound{};
  size_t dhcpDiscovers = 0;

  // UDP
  std::vector<Datagram> sentDatagrams;
  std::function<std::optional<Packet>(const Datagram&)> onDatagram;

  // TCP. Without a server, connections are refused.
  std::deque<TcpPeer> connections;
  std::function<void(TcpPeer& peer, std::string_view text)> onTcpData;

 private:
  template <typename Protocol>
  void Offer(std::unique_ptr<NetworkChild> (*make)(Adapter&));

  Status GetStatus(uint32_t* interrupts, void** sent);
  Status Transmit(size_t headerSize, size_t size, void* frame, efi::MacAddress* source, efi::MacAddress* destination,
                  uint16_t* etherType);
  Status Receive(size_t* headerSize, size_t* size, void* frame, efi::MacAddress* source, efi::MacAddress* destination,
                 uint16_t* etherType);

  efi::SimpleNetworkMode mode_{};
  Interface<efi::SimpleNetworkProtocol, Adapter> simpleNetwork_{};
  Handle handle_ = nullptr;
  std::deque<NetworkService> services_;
  std::deque<Packet> arrived_;
  std::deque<void*> transmitted_;
};

class Network {
 public:
  Adapter& AddAdapter() { return adapters_.emplace_back(static_cast<uint8_t>(adapters_.size())); }

 private:
  std::deque<Adapter> adapters_;
};

}  // namespace zorv::sim
