#include "update/net/pppoe_protocol.h"

#include <cstddef>
#include <cstring>

#include "base/protocols.h"
#include "base/singleton.h"
#include "settings/network.h"
#include "uefi/board/pppoe_data.h"
#include "uefi/net/ip4.h"
#include "update/net/completion.h"
#include "update/net/log.h"
#include "update/net/ppp/discovery.h"
#include "update/net/ppp/frame_port.h"
#include "update/net/ppp/ppp_context.h"

namespace zorv::net {

// Frames and the timer move it on at the callback level; its callers wait below that, and raise the level to act.
class PPPOEService {
 public:
  PPPOEService(Handle agent, PppoeLoginBlock& login)
      : agent_(agent),
        login_(login),
        discovery_([this](const PppoeFrame& frame) { return port_.Send(frame); }),
        ppp_([this](ByteSpan payload) { return SendInSession(payload); }, login) {}

  Status Open(Handle adapter);
  Status Discover();
  Status Negotiate(efi::Ip4Address& localAddress, efi::Ip4Address& dnsAddress);
  Status Stop();

 private:
  static constexpr Duration kRetryInterval = 500ms;
  static constexpr Duration kSessionPatience = std::chrono::seconds{settings::kPppSessionSeconds};
  // Well beyond the six seconds in which discovery gives up by itself.
  static constexpr Duration kDiscoveryPatience = 20s;

  bool inSession() const { return discovery_.state() == PppoeDiscovery::State::kSession; }
  Status SendInSession(ByteSpan payload);
  void OnFrame(const PppoeFrame& frame);
  void OnSessionFrame(const PppoeFrame& frame);
  Status PublishSession();
  // Stops the board's carrier once the concentrator has ended the session or the link, so that no datagram goes out
  // after the end.
  void CheckLinkUp();
  // Tells the caller's login block what it holds of the discovery and the session.
  void ShowProgress();

  Handle agent_;
  PppoeLoginBlock& login_;
  FramePort port_;
  // Goes on hearing discovery frames while the port carries the session, for a PADT.
  FramePort padtPort_;
  ServiceChild<efi::Ip4Protocol> ip_;
  PppoeDiscovery discovery_;
  PppContext ppp_;
  Event timer_;
  bool published_ = false;
};

Status PPPOEService::Open(Handle adapter) {
  DebugPrint("PPPOE Environment Init\n");
  TRY(port_.Open(adapter, agent_));
  TRY(padtPort_.Open(adapter, agent_));
  TRY(Logged(ip_.Locate(adapter), "Locate Ip Service Binding Protocol Fail= %r\n"));
  TRY(Logged(ip_.Create(), "Create Ip Child Handle Fail = %r\n"));
  TRY(Logged(ip_.Open(agent_), "Open Ip Protocol Fail= %r\n"));
  DebugPrint("Init PPPOE Address\n");
  DebugPrint("End init environment\n");
  DebugPrint("Init Event Start\n");
  Result<Event> timer = Event::Every(kRetryInterval, [this] {
    discovery_.OnTimer();
    CheckLinkUp();
    ShowProgress();
  });
  TRY(Logged(timer.status(), "Init create Callback event = %r\n"));
  timer_ = *std::move(timer);
  DebugPrint("PPPOE Environment Success\n");
  return Status::kSuccess;
}

Status PPPOEService::Discover() {
  Status posted = Status::kSuccess;
  {
    const RaisedTpl raised{efi::Tpl::kCallback};
    // A second call finds the receive posted, and says so once it has a session.
    posted = port_.StartReceiving([this](const PppoeFrame& frame) {
      if (frame.code != PppoeCode::kPadt) OnFrame(frame);
      ShowProgress();
    });
    if (posted != Status::kAlreadyStarted) TRY(posted);
    const Status watching = padtPort_.StartReceiving([this](const PppoeFrame& frame) {
      if (frame.code == PppoeCode::kPadt) OnFrame(frame);
      ShowProgress();
    });
    if (watching != Status::kAlreadyStarted) TRY(watching);
    discovery_.Start();
    ShowProgress();
  }
  TRY(WaitUntil([this] { return inSession() || discovery_.failed(); }, kDiscoveryPatience));
  return inSession() ? posted : Logged(Status::kUnsupported, "Discovery fail\n");
}

Status PPPOEService::Negotiate(efi::Ip4Address& localAddress, efi::Ip4Address& dnsAddress) {
  DebugPrint("PPPOE Session Phase start\n");
  if (!inSession()) return Status::kNotReady;
  {
    const RaisedTpl raised{efi::Tpl::kCallback};
    const Status started = ppp_.Start();
    ShowProgress();
    TRY(started);
  }

  Status outcome = Status::kNotReady;
  const auto settled = [&] {
    const RaisedTpl raised{efi::Tpl::kCallback};
    outcome = inSession() ? ppp_.outcome() : Status::kUnsupported;
    return outcome != Status::kNotReady;
  };
  TRY(Logged(WaitUntil(settled, kSessionPatience), "PPPOE Session = %r\n"));
  TRY(outcome);

  localAddress = ppp_.ipcp().localAddress();
  dnsAddress = ppp_.ipcp().primaryDns();
  LogAddress("PPPoE local address = %d.%d.%d.%d\n", localAddress);
  LogAddress("PPPoE remote address = %d.%d.%d.%d\n", ppp_.ipcp().remoteAddress());
  DebugPrint("PPPoE peer MRU = %d\n", ppp_.peerMru());
  DebugPrint("!!PPP Connect IpConfig!!\n");
  return Logged(PublishSession(), "Init_MnpConfig = %r\n");
}

Status PPPOEService::Stop() {
  DebugPrint("PPPOE_Stop start\n");
  Status status = Status::kSuccess;
  {
    const RaisedTpl raised{efi::Tpl::kCallback};
    if (auto* data = LocateProtocol<efi::ZorvPppoeData>()) data->enabled = false;
    timer_.Close();
    port_.StopReceiving();
    padtPort_.StopReceiving();
    status = Logged(port_.Listen(EtherType::kDiscovery), "Change Discovery Mode = %r\n");
    DebugPrint("PPPOE Stop\n");
    discovery_.Terminate();
    ShowProgress();
    login_.serviceName = {};
  }
  // Lets the PADT out before the port goes.
  IgnoreError(WaitUntil([this] { return !port_.sending(); }, kRetryInterval));
  return status;
}

void PPPOEService::ShowProgress() {
  const auto copy = [](ByteSpan bytes) {
    return bytes.empty() ? PppoeTagCopy{} : PppoeTagCopy{bytes.data(), static_cast<uint32_t>(bytes.size())};
  };
  login_.acName = copy(discovery_.acName());
  login_.acCookie = copy(discovery_.cookie());
  login_.retryCount = static_cast<uint32_t>(discovery_.retries());
  login_.pppProtocol = ToUnderlying(ppp_.phaseProtocol().value_or(PppProtocol{}));
}

Status PPPOEService::SendInSession(ByteSpan payload) {
  // The session may have ended while its PPP went on.
  if (!inSession()) return Status::kNotStarted;
  return port_.Send({.destination = discovery_.concentrator(),
                     .etherType = EtherType::kSession,
                     .code = PppoeCode::kSession,
                     .sessionId = discovery_.sessionId(),
                     .payload = payload});
}

void PPPOEService::OnFrame(const PppoeFrame& frame) {
  if (frame.etherType != EtherType::kDiscovery) return OnSessionFrame(frame);
  const bool wasInSession = inSession();
  discovery_.OnFrame(frame);
  CheckLinkUp();
  if (wasInSession || !inSession()) return;
  IgnoreError(Logged(port_.Listen(EtherType::kSession), "Mnp Configuration Data Fail = %r\n"));
  ppp_.OnSessionUp();
}

void PPPOEService::OnSessionFrame(const PppoeFrame& frame) {
  DebugPrint("Receive Session Phase\n");
  if (frame.code != PppoeCode::kSession) return DebugPrint("Session stage packet with non-0 code\n");
  if (!inSession() || frame.sessionId != discovery_.sessionId()) return DebugPrint("Session id is no match\n");
  if (frame.source != discovery_.concentrator()) return DebugPrint("Packet not from expected server\n");
  if (frame.destination != port_.address()) return DebugPrint("Packet is not directly for us\n");
  ppp_.PPP_Interpret(frame.payload);
  CheckLinkUp();
}

void PPPOEService::CheckLinkUp() {
  if (!published_ || (inSession() && ppp_.linkUp())) return;
  published_ = false;
  DebugPrint("PPPOE link ended\n");
  if (auto* data = LocateProtocol<efi::ZorvPppoeData>()) data->enabled = false;
}

Status PPPOEService::PublishSession() {
  auto* data = LocateProtocol<efi::ZorvPppoeData>();
  if (!data) {
    data = &Singleton<efi::ZorvPppoeData>();
    *data = {};
    const Status installed = InstallProtocol(*data, agent_).status();
    DebugPrint("ZorvPppoeData InstallProtocolInterface Status=%r\n", installed);
    TRY(installed);
  }
  // A record that another driver installed may hold only the 22 bytes before the MTU.
  const bool ours = data == &Singleton<efi::ZorvPppoeData>();
  const RaisedTpl raised{efi::Tpl::kCallback};
  const efi::ZorvPppoeData filled{.enabled = true,
                                  .clientAddress = port_.address(),
                                  .serverAddress = discovery_.concentrator(),
                                  .reserved = data->reserved,
                                  .etherType = ToUnderlying(EtherType::kSession),
                                  .versionAndType = kPppoeVersionAndType,
                                  .code = ToUnderlying(PppoeCode::kSession),
                                  .sessionId = __builtin_bswap16(discovery_.sessionId()),
                                  .pppProtocol = ToUnderlying(PppProtocol::kIpv4),
                                  .mtu = ppp_.peerMru()};
  std::memcpy(data, &filled, ours ? sizeof filled : offsetof(efi::ZorvPppoeData, mtu));
  published_ = true;
  for (const auto& [format, address] :
       {std::pair{"IpConfigPtr->ClientAddress = %X %X %X %X %X %X\n", data->clientAddress},
        std::pair{"IpConfigPtr->ServerAddress = %X %X %X %X %X %X\n", data->serverAddress}}) {
    DebugPrint(format, address[0], address[1], address[2], address[3], address[4], address[5]);
  }
  return Status::kSuccess;
}

namespace {

Status EFIAPI PPPOE_DeviceHandle(PppoeProtocol*, size_t* count, Handle** handles) {
  return LocateAdapters(efi::ManagedNetworkProtocol::kServiceGuid, count, handles,
                        "Error: Locate Handle Buffer = %r\n");
}

Status EFIAPI PPPOEInit(PppoeProtocol* self, Handle adapter, PPPOEService** instance, PppoeLoginBlock* login) {
  DebugPrint("PPPOE Start\n");
  if (!adapter || !instance || !login) return Status::kInvalidParameter;
  DebugPrint("Init PPPOE Configuratrion Table\n");
  const ByteSpan serviceName = ElementBytes(PppoeDiscovery::kServiceName);
  login->serviceName = {serviceName.data(), static_cast<uint32_t>(serviceName.size())};
  login->mru = kPppMru;
  login->lcpRequestLength = kLcpRequestLength;
  login->asyncMapOption = 0;
  login->mruOption = 1;
  const std::string_view name = AsciiFromBytes(BytesOf(login->Login_Name));
  DebugPrint("ConfigPtr->Login_Name = %a\n", name);
  login->nameLength = static_cast<uint8_t>(name.size());
  login->passwordLength = static_cast<uint8_t>(AsciiFromBytes(BytesOf(login->Login_Password)).size());
  auto service = std::make_unique<PPPOEService>(self->imageHandle, *login);
  TRY(Logged(service->Open(adapter), "PPPOE Environment Init Fail = %r\n"));
  *instance = service.release();
  return Status::kSuccess;
}

Status EFIAPI PPPOE_Discovery(PppoeProtocol*, PPPOEService* instance) { return instance->Discover(); }

Status EFIAPI PPPOE_Session(PppoeProtocol*, PPPOEService* instance, efi::Ip4Address* localAddress,
                            efi::Ip4Address* dnsAddress) {
  return instance->Negotiate(*localAddress, *dnsAddress);
}

Status EFIAPI PPPOE_Stop(PppoeProtocol*, PPPOEService* instance) {
  std::unique_ptr<PPPOEService> service{instance};
  if (!service) return Status::kInvalidParameter;
  const Status status = service->Stop();
  const RaisedTpl raised{efi::Tpl::kCallback};
  service.reset();
  return status;
}

}  // namespace

PppoeProtocol& PppoeInterface() {
  static PppoeProtocol protocol{nullptr,         nullptr,       PPPOE_DeviceHandle, PPPOEInit,
                                PPPOE_Discovery, PPPOE_Session, PPPOE_Stop};
  return protocol;
}

}  // namespace zorv::net
