#include "sim/net/network.h"

namespace zorv::sim {
namespace {

constexpr size_t kPieceSizes[] = {7, 1, 61, 2919, 4096, 1460, 9001, 333, 4095};
// The acknowledgement comes later than the answer does.
constexpr Duration kTransmitTime = 30ms;

class Tcp4Child : public NetworkChild {
 public:
  using NetworkChild::NetworkChild;
  void* interface() override { return &protocol_; }

 private:
  Status Configure(const efi::Tcp4Config* config) {
    accessPoint_ = config ? std::optional{config->accessPoint} : std::nullopt;
    peer_ = nullptr;
    AbortAll();
    return Status::kSuccess;
  }

  Status GetModeData(efi::Tcp4State* state, efi::Tcp4Config* config, void*, void*, void*) {
    if (config) return Status::kUnsupported;
    if (!state) return Status::kSuccess;
    // The end of the stream is known once all before it has been read.
    const bool finished = peer_ && peer_->closed && peer_->readPosition == peer_->unread.size();
    *state = !peer_ ? efi::Tcp4State::kClosed : finished ? efi::Tcp4State::kCloseWait : efi::Tcp4State::kEstablished;
    return Status::kSuccess;
  }

  Status Routes(efi::Boolean, const efi::Ip4Address* subnet, const efi::Ip4Address* mask,
                const efi::Ip4Address* gateway) {
    table_.routes.push_back({*subnet, *mask, *gateway});
    return Status::kSuccess;
  }

  Status Connect(efi::CompletionToken* token) {
    if (!accessPoint_) return Status::kNotStarted;
    Hold(*token);
    const efi::Tcp4AccessPoint& ends = *accessPoint_;
    if (!table_.Reaches(ends.stationAddress, ends.subnetMask, ends.remoteAddress)) {
      Later([this, token] { Complete(token, Status::kTimeout); }, 15s);
      return Status::kSuccess;
    }
    TcpPeer& peer = adapter_.connections.emplace_back(TcpPeer{ends});
    if (adapter_.onTcpData) peer_ = &peer;
    Later([this, token] { Complete(token, peer_ ? Status::kSuccess : Status::kConnectionRefused); }, 5ms);
    return Status::kSuccess;
  }

  Status Transmit(efi::Tcp4IoToken* token) {
    if (!peer_) return Status::kNotStarted;
    Hold(*token);
    Later([this, token] {
      if (!Holds(token)) return;
      const std::string_view text{static_cast<const char*>(token->toSend->fragments[0].buffer),
                                  token->toSend->dataLength};
      peer_->received += text;
      if (!peer_->closed) adapter_.onTcpData(*peer_, text);
    });
    Later([this, token] { Complete(token); }, kTransmitTime);
    return Status::kSuccess;
  }

  Status Receive(efi::Tcp4IoToken* token) {
    if (!peer_) return Status::kNotStarted;
    if (token->received->dataLength == 0) return Status::kInvalidParameter;
    Hold(*token);
    Later([this, token] { HandOver(token); });
    return Status::kSuccess;
  }

  Status Close(efi::Tcp4CloseToken* token) {
    if (!std::exchange(peer_, nullptr)) return Status::kNotStarted;
    AbortAll();
    Hold(*token);
    Later([this, token] { Complete(token); });
    return Status::kSuccess;
  }

  Status Poll() { return Status::kNotReady; }

  void HandOver(efi::Tcp4IoToken* token) {
    if (!Holds(token)) return;
    const ByteSpan unread = Clip(ByteSpan{peer_->unread}, peer_->readPosition);
    if (unread.empty() && peer_->closed) return Complete(token, Status::kConnectionFin);
    if (unread.empty()) return Later([this, token] { HandOver(token); }, 10ms);

    efi::Tcp4ReceiveData& data = *token->received;
    const size_t size = CopyBytes({static_cast<uint8_t*>(data.fragments[0].buffer), data.dataLength},
                                  Clip(unread, 0, kPieceSizes[pieces_++ % std::size(kPieceSizes)]));
    peer_->readPosition += size;
    data.dataLength = data.fragments[0].length = static_cast<uint32_t>(size);
    Complete(token);
  }

  Interface<efi::Tcp4Protocol, Tcp4Child> protocol_{{.GetModeData = METHOD(Tcp4Child, GetModeData),
                                                     .Configure = METHOD(Tcp4Child, Configure),
                                                     .Routes = METHOD(Tcp4Child, Routes),
                                                     .Connect = METHOD(Tcp4Child, Connect),
                                                     .Transmit = METHOD(Tcp4Child, Transmit),
                                                     .Receive = METHOD(Tcp4Child, Receive),
                                                     .Close = METHOD(Tcp4Child, Close),
                                                     .Poll = METHOD(Tcp4Child, Poll)},
                                                    this};
  std::optional<efi::Tcp4AccessPoint> accessPoint_;
  RouteTable table_;
  TcpPeer* peer_ = nullptr;
  size_t pieces_ = 0;
};

}  // namespace

std::unique_ptr<NetworkChild> MakeTcp4Child(Adapter& adapter) { return std::make_unique<Tcp4Child>(adapter); }

}  // namespace zorv::sim
