#include "update/net/tcp_session.h"

#include "settings/network.h"

namespace zorv::net {
namespace {

constexpr Duration kPatience = std::chrono::seconds{settings::kHttpIdleSeconds};
constexpr uint8_t kTimeToLive = 128;
constexpr size_t kReceiveSize = 4096;

constexpr efi::Tcp4Options kOptions{
    .receiveBufferSize = 0xFFFF,
    .sendBufferSize = 0xFFFF,
    .maxSynBacklog = 5,
    .connectionTimeout = 15,
    .dataRetries = 12,
    .finTimeout = 2,
    .timeWaitTimeout = 1,
    .keepAliveProbes = 6,
    .keepAliveTime = 7200,
    .keepAliveInterval = 30,
    .nagle = true,
};

}  // namespace

template <typename Token>
Status TcpSession::Run(Operation<Token> efi::Tcp4Protocol::*operation, Token& token,
                       const std::function<bool()>& giveUp) {
  if (!tcp_) return Status::kNotStarted;
  completion_.Arm(token);
  TRY((tcp_.get()->*operation)(tcp_.get(), &token));
  Status waited = completion_.Wait(tcp_.get(), kPatience, giveUp);
  if (!IsError(waited) && completion_.done()) return token.status;
  if (!IsError(waited)) waited = Status::kTimeout;
  // Not every driver can cancel a single token, and this one lives on the caller's stack.
  IgnoreError(tcp_->Configure(tcp_.get(), nullptr));
  return waited;
}

Status TcpSession::Connect(Handle adapter, const LinkConfig* routes, const Ip4Address& server, uint16_t port) {
  remote_ = Remote{adapter, routes, server, port};
  return Open();
}

Status TcpSession::Reconnect() {
  if (!remote_) return Status::kNotStarted;
  IgnoreError(tcp_.Destroy());
  return Open();
}

bool TcpSession::Established() const {
  if (!tcp_) return false;
  efi::Tcp4State state = efi::Tcp4State::kEstablished;
  if (IsError(tcp_->GetModeData(tcp_.get(), &state, nullptr, nullptr, nullptr, nullptr))) return true;
  return state == efi::Tcp4State::kEstablished;
}

Status TcpSession::Open() {
  if (const Status status = Tcp4CreateChild(remote_->adapter); IsError(status)) {
    IgnoreError(tcp_.Destroy());
    return status;
  }
  TRY(Tcp4Configure(remote_->server, remote_->port));
  TRY(AddRoutes(*tcp_.get(), remote_->routes));
  efi::CompletionToken token{};
  return Run(&efi::Tcp4Protocol::Connect, token);
}

Status TcpSession::Tcp4CreateChild(Handle adapter) {
  TRY(tcp_.Locate(adapter));
  TRY(tcp_.Create());
  TRY(tcp_.Open(agent_));
  return completion_.Create();
}

Status TcpSession::Tcp4Configure(const Ip4Address& server, uint16_t port) {
  const efi::Tcp4Config config{
      .timeToLive = kTimeToLive,
      .accessPoint = {.stationAddress = station_,
                      .subnetMask = subnetMask_,
                      .remoteAddress = server,
                      .remotePort = port,
                      .active = true},
      .options = &kOptions,
  };
  return tcp_->Configure(tcp_.get(), &config);
}

Status TcpSession::Transmit(ByteSpan bytes) {
  const auto length = static_cast<uint32_t>(bytes.size());
  efi::Tcp4TransmitData data{.push = true,
                             .dataLength = length,
                             .fragmentCount = 1,
                             .fragments = {{length, const_cast<uint8_t*>(bytes.data())}}};
  efi::Tcp4IoToken token{};
  token.toSend = &data;
  return Run(&efi::Tcp4Protocol::Transmit, token);
}

Result<size_t> TcpSession::Receive(MutableByteSpan room, const std::function<bool()>& giveUp) {
  const auto length = static_cast<uint32_t>(std::min(room.size(), kReceiveSize));
  efi::Tcp4ReceiveData data{.dataLength = length, .fragmentCount = 1, .fragments = {{length, room.data()}}};
  efi::Tcp4IoToken token{};
  token.received = &data;
  TRY(Run(&efi::Tcp4Protocol::Receive, token, giveUp));
  return size_t{std::min(data.dataLength, length)};
}

Status TcpSession::Close() {
  efi::Tcp4CloseToken token{};
  TRY(Run(&efi::Tcp4Protocol::Close, token));
  return tcp_.Destroy();
}

}  // namespace zorv::net
