/*
 * Sets up an adapter's handle with Simple Network and a service binding for each protocol above
 * it, and moves raw frames in both directions. Frames from Transmit or from a Managed Network
 * child meet in PutOnWire, which records them and shows them to the test a little later. Deliver
 * goes the other way: it queues a frame for Receive and passes it to the listeners as well.
 */
#include "sim/net/network.h"

#include "base/protocols.h"
#include "sim/core/events.h"
#include "uefi/net/dhcp4.h"
#include "uefi/net/ip4.h"
#include "uefi/net/managed_network.h"

namespace zorv::sim {
namespace {

constexpr size_t kHeaderSize = 14;
constexpr size_t kMaxPacketSize = 1500;

// Only the child and its interface exist at this level; no method of the table is filled in here.
class Ip4Child : public NetworkChild {
 public:
  using NetworkChild::NetworkChild;
  void* interface() override { return &protocol_; }

 private:
  efi::Ip4Protocol protocol_{};
};

std::unique_ptr<NetworkChild> MakeIp4Child(Adapter& adapter) { return std::make_unique<Ip4Child>(adapter); }

}  // namespace

template <typename Protocol>
void Adapter::Offer(std::unique_ptr<NetworkChild> (*make)(Adapter&)) {
  // A deque does not move its elements when it grows at the end, so the binding installed below
  // keeps its address as further services are added.
  NetworkService& service = services_.emplace_back(Protocol::kGuid, [this, make] { return make(*this); });
  handle_ = *InstallProtocol(Protocol::kServiceGuid, service.binding(), handle_);
}

Adapter::Adapter(uint8_t number) {
  mode_.addressSize = sizeof(efi::EthernetAddress);
  mode_.mediaHeaderSize = kHeaderSize;
  mode_.maxPacketSize = kMaxPacketSize;
  // The last byte is the adapter's number, which keeps the addresses of neighbouring adapters
  // apart.
  mode_.currentAddress.ethernet = {0x02, 0, 0, 0, 0xB0, number};
  simpleNetwork_ = {{.GetStatus = METHOD(Adapter, GetStatus),
                     .Transmit = METHOD(Adapter, Transmit),
                     .Receive = METHOD(Adapter, Receive),
                     .mode = &mode_},
                    this};
  // This install yields the handle, and each Offer then adds its binding to the same one. The
  // protocol table must be complete by this point.
  handle_ = *InstallProtocol(simpleNetwork());
  Offer<efi::ManagedNetworkProtocol>(MakeMnpChild);
  Offer<efi::Ip4Protocol>(MakeIp4Child);
  Offer<efi::Dhcp4Protocol>(MakeDhcp4Child);
  Offer<efi::Udp4Protocol>(MakeUdp4Child);
  Offer<efi::Tcp4Protocol>(MakeTcp4Child);
}

size_t Adapter::childCount() const {
  size_t count = 0;
  for (const NetworkService& service : services_) count += service.children().size();
  return count;
}

void Adapter::PutOnWire(Packet frame) {
  // The limit includes the header: 14 + 1500 = 1514 bytes pass, 1515 do not.
  if (frame.size() > kHeaderSize + kMaxPacketSize) Fatal("sending a frame that is too long for Ethernet");
  // The record is made at once, while onFrame hears of the frame 1 ms later and is looked up only
  // then.
  sentFrames.push_back(frame);
  The<Events>().After(1ms, [this, frame = std::move(frame)] {
    if (onFrame) onFrame(frame);
  });
}

void Adapter::Deliver(const Packet& frame) {
  arrived_.push_back(frame);
  // A listener must not add or remove listeners during this loop. MnpChild keeps to that by
  // queueing the frame and handling it later.
  for (auto* listener : listeners) (*listener)(frame);
}

Status Adapter::GetStatus(uint32_t*, void** sent) {
  // Hands back one transmitted buffer per call, oldest first; null means that none is waiting.
  if (sent) *sent = transmitted_.empty() ? nullptr : transmitted_.front();
  if (sent && *sent) transmitted_.pop_front();
  return Status::kSuccess;
}

Status Adapter::Transmit(size_t headerSize, size_t size, void* frame, efi::MacAddress*, efi::MacAddress* destination,
                         uint16_t* etherType) {
  const MutableByteSpan bytes{static_cast<uint8_t*>(frame), size};
  // A nonzero size asks for the header to be written into the start of the caller's buffer, and
  // only then are destination and etherType read. The source is always the adapter's own address.
  if (headerSize != 0) {
    CopyBytes(bytes, ByteWriter{}.Write(destination->ethernet).Write(address()).BigU16(*etherType).bytes());
  }
  PutOnWire({bytes.begin(), bytes.end()});
  // PutOnWire has been given a copy, so the buffer can be returned through GetStatus straight
  // away.
  transmitted_.push_back(frame);
  return Status::kSuccess;
}

Status Adapter::Receive(size_t* headerSize, size_t* size, void* frame, efi::MacAddress*, efi::MacAddress*, uint16_t*) {
  if (arrived_.empty()) return Status::kNotReady;
  // The caller learns the needed size even on failure. With room for 64 and a frame of 100, *size
  // becomes 100 and the frame stays queued for another try.
  const size_t room = std::exchange(*size, arrived_.front().size());
  if (room < *size) return Status::kBufferTooSmall;
  CopyBytes({static_cast<uint8_t*>(frame), *size}, arrived_.front());
  arrived_.pop_front();
  if (headerSize) *headerSize = kHeaderSize;
  return Status::kSuccess;
}

}  // namespace zorv::sim
