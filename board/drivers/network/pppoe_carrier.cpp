#include "board/drivers/network/pppoe_carrier.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/event.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "board/drivers/network/pppoe_framing.h"
#include "uefi/net/simple_network.h"

namespace zorv::board {
namespace {

using efi::MacAddress, efi::SimpleNetworkProtocol;

constexpr size_t kSourceOffset = 6, kEtherTypeOffset = 12;
constexpr size_t kIpSourceOffset = 12, kArpSenderOffset = 14;

uint16_t EtherTypeOf(ByteSpan frame) { return ByteReader{Clip(frame, kEtherTypeOffset)}.BigU16().valueOr(0); }

template <typename T>
T TakeFirst(std::vector<T>& queue) {
  T first = std::move(queue.front());
  queue.erase(queue.begin());
  return first;
}

class Carrier {
 public:
  explicit Carrier(SimpleNetworkProtocol* adapter) : adapter_(adapter), own_(*adapter) {}

  const SimpleNetworkProtocol* adapter() const { return adapter_; }

  Status GetStatus(uint32_t* interrupts, void** sent) {
    TRY(own_.GetStatus(adapter_, interrupts, sent));
    if (!sent) return Status::kSuccess;
    if (std::erase_if(inFlight_, [sent](const Frame& frame) { return frame.data() == *sent; })) *sent = nullptr;
    if (!*sent && !finished_.empty()) *sent = TakeFirst(finished_);
    return Status::kSuccess;
  }

  Status Transmit(size_t headerSize, size_t size, void* buffer, MacAddress* source, MacAddress* destination,
                  uint16_t* etherType) {
    const efi::ZorvPppoeData* session = Session();
    const ByteSpan frame{static_cast<const uint8_t*>(buffer), buffer ? size : 0};
    const uint16_t type = headerSize != 0 && etherType ? *etherType : EtherTypeOf(frame);
    const ByteSpan packet = Clip(frame, kEthernetHeaderSize);
    const bool carried = type == kEtherTypeIpv4 || type == kEtherTypeArp;
    if (!session && carried && sessionAddress_ && SenderOf(type, packet) == sessionAddress_) {
      // The session has ended under the stack, which still sends as before: such a frame has nowhere to go.
      finished_.push_back(buffer);
      return Status::kSuccess;
    }
    if (!session || !carried) return own_.Transmit(adapter_, headerSize, size, buffer, source, destination, etherType);

    if (type == kEtherTypeArp) {
      if (std::optional<Frame> answer = AnswerArpRequest(*session, packet)) answers_.push_back(*std::move(answer));
    } else {
      std::vector<Frame> wrapped = WrapDatagram(*session, packet);
      if (wrapped.empty()) return Status::kBadBufferSize;
      if (const std::optional<efi::Ip4Address> sender = SenderOf(type, packet);
          sender && *sender != efi::Ip4Address{}) {
        sessionAddress_ = sender;
      }
      for (Frame& frame : wrapped) {
        TRY(own_.Transmit(adapter_, 0, frame.size(), frame.data(), nullptr, nullptr, nullptr));
        inFlight_.push_back(std::move(frame));
      }
    }
    finished_.push_back(buffer);
    return Status::kSuccess;
  }

  Status Receive(size_t* headerSize, size_t* size, void* buffer, MacAddress* source, MacAddress* destination,
                 uint16_t* etherType) {
    std::optional<Frame> substitute;
    if (!answers_.empty() && size && buffer && *size >= answers_.front().size()) {
      substitute = TakeFirst(answers_);
    } else {
      TRY(own_.Receive(adapter_, headerSize, size, buffer, source, destination, etherType));
      if (const efi::ZorvPppoeData* session = Session()) {
        substitute = UnwrapDatagram(*session, {static_cast<const uint8_t*>(buffer), *size});
      }
    }
    if (!substitute) return Status::kSuccess;

    *size = CopyBytes({static_cast<uint8_t*>(buffer), *size}, *substitute);
    if (headerSize) *headerSize = kEthernetHeaderSize;
    if (destination) *destination = {*ReadAt<efi::EthernetAddress>(*substitute)};
    if (source) *source = {*ReadAt<efi::EthernetAddress>(*substitute, kSourceOffset)};
    if (etherType) *etherType = EtherTypeOf(*substitute);
    return Status::kSuccess;
  }

 private:
  // Null unless a session is up on this adapter.
  const efi::ZorvPppoeData* Session() const {
    const auto* session = LocateProtocol<efi::ZorvPppoeData>();
    const bool ours = session && session->enabled && session->clientAddress == adapter_->mode->currentAddress.ethernet;
    return ours ? session : nullptr;
  }

  static std::optional<efi::Ip4Address> SenderOf(uint16_t type, ByteSpan packet) {
    const Result<efi::Ip4Address> sender =
        ReadAt<efi::Ip4Address>(packet, type == kEtherTypeArp ? kArpSenderOffset : kIpSourceOffset);
    return sender ? std::optional{*sender} : std::nullopt;
  }

  SimpleNetworkProtocol* adapter_;
  // The address that the last session's datagrams came from. Once it has ended, that address has no way out here.
  std::optional<efi::Ip4Address> sessionAddress_;
  // The adapter's members as they were.
  SimpleNetworkProtocol own_;
  // Our frames, which the adapter may still read, and the callers' buffers, which GetStatus has yet to give back.
  std::vector<Frame> inFlight_;
  std::vector<void*> finished_;
  std::vector<Frame> answers_;
};

std::vector<Carrier>& Carriers() { return Singleton<std::vector<Carrier>>(); }

template <auto kMember, typename... Arguments>
Status EFIAPI Forward(SimpleNetworkProtocol* self, Arguments... arguments) {
  const RaisedTpl raised{std::max(CurrentTpl(), efi::Tpl::kCallback)};
  for (Carrier& carrier : Carriers()) {
    if (carrier.adapter() == self) return (carrier.*kMember)(arguments...);
  }
  return Status::kInvalidParameter;
}

}  // namespace

Status StartPppoeCarrier() {
  const RaisedTpl raised{efi::Tpl::kCallback};
  for (const Handle handle : LocateHandles<SimpleNetworkProtocol>()) {
    auto* adapter = HandleProtocol<SimpleNetworkProtocol>(handle);
    if (std::any_of(Carriers().begin(), Carriers().end(), [&](auto& each) { return each.adapter() == adapter; }))
      continue;
    Carriers().emplace_back(adapter);
    adapter->GetStatus = Forward<&Carrier::GetStatus>;
    adapter->Transmit = Forward<&Carrier::Transmit>;
    adapter->Receive = Forward<&Carrier::Receive>;
  }
  return Status::kSuccess;
}

}  // namespace zorv::board
