#include "update/net/dns_protocol.h"

#include <memory>
#include <span>
#include <vector>

#include "base/memory.h"
#include "settings/network.h"
#include "uefi/net/udp4.h"
#include "update/net/addresses.h"
#include "update/net/completion.h"
#include "update/net/dns_message.h"
#include "update/net/log.h"
#include "update/net/service_child.h"
#include "update/net/transaction_id.h"

namespace zorv::net {

namespace {

// An answer that came in several IP fragments is handed over in as many pieces, the first only as long as the first
// fragment's room: the check has to see all of them in one piece.
Result<Buffer> WholeDatagram(const efi::Udp4ReceiveData& datagram) {
  Buffer whole = TRY(Buffer::Uninitialized(datagram.dataLength));
  MutableByteSpan rest = whole.span();
  for (const efi::Fragment& fragment : std::span{datagram.fragments, datagram.fragmentCount}) {
    rest = rest.subspan(CopyBytes(rest, {static_cast<const uint8_t*>(fragment.buffer), fragment.length}));
  }
  // Pieces that hold less than the length given leave no stale bytes at the end.
  IgnoreError(whole.Resize(whole.size() - rest.size()));
  return whole;
}

}  // namespace

class DnsInstance {
 public:
  DnsInstance(Handle agent, const Ip4Address& subnetMask)
      : agent_(agent),
        subnetMask_(subnetMask),
        session_{Addresses().dnsStation, 0, Addresses().dnsServer, kServerPort} {}

  Status Connect(Handle adapter, const LinkConfig* routes);
  Status Resolve(std::string_view hostName, std::string_view caller);

 private:
  static constexpr uint16_t kServerPort = 53;
  static constexpr uint8_t kTimeToLive = 64;
  static constexpr Duration kPatience = 10s;
  static constexpr size_t kLongestLoggedResponse = 512;

  Status Udp4CreateChild(Handle adapter);
  void Udp4DestroyChild();
  Status CreateEvents();
  Status Udp4Configure();
  Status DNSTransmit();
  Status UDPReceive();
  Status Await(const Completion& completion, efi::Udp4Token& token, std::string_view statusFormat);

  Handle agent_;
  Ip4Address subnetMask_;
  efi::Udp4Session session_;
  std::vector<uint8_t> query_;
  efi::Udp4TransmitData transmitData_{};
  efi::Udp4Token transmitToken_{};
  efi::Udp4Token receiveToken_{};
  Completion transmitted_;
  Completion received_;
  // Last, so that it lets go of the tokens while they still exist.
  ServiceChild<efi::Udp4Protocol> udp_;
};

Status DnsInstance::Connect(Handle adapter, const LinkConfig* routes) {
  DebugPrint("DNS Connect start\n");
  TRY(Logged(Udp4CreateChild(adapter), "Open Udp4 Protocol Fail\n"));
  if (const Status status = CreateEvents(); IsError(status)) {
    DebugPrint("InitializeInstanceData() error, close events\n");
    DebugPrint("Initialize UDP4 Instance Data Fail\n");
    Udp4DestroyChild();
    return status;
  }
  TRY(Logged(Udp4Configure(), "Configure UDP4 Instance Fail\n"));
  if (routes) DebugPrint("DNS Route\n");
  TRY(Logged(AddRoutes(*udp_.get(), routes), "Udp Add Route Fail, Status = %r\nDNS add route table fail\n"));

  efi::Udp4Config chosen{};
  TRY(udp_->GetModeData(udp_.get(), &chosen, nullptr, nullptr, nullptr));
  session_.sourcePort = chosen.stationPort;
  DebugPrint("DNSptr->Udp4CfgData->StationPort=%d\n", chosen.stationPort);
  return Status::kSuccess;
}

Status DnsInstance::Udp4CreateChild(Handle adapter) {
  DebugPrint("Open UDP4 Protocol\n");
  DebugPrint("DeviceHandle=%x\n", reinterpret_cast<uintptr_t>(adapter));
  DebugPrint("Locate Udp4 Binding Protocol\n");
  TRY(Logged(udp_.Locate(adapter), "Locate Udp4 Binding Protocol Fail\n"));
  DebugPrint("Create Udp Instance\n");
  TRY(Logged(udp_.Create(), "Create Udp Instance Fail\n"));
  DebugPrint("Udp4pack->UdpInstanceHandle=%x\n", reinterpret_cast<uintptr_t>(udp_.handle()));
  DebugPrint("Open Udp Protocol\n");
  return Logged(udp_.Open(agent_), "Open Udp Protocol Fail Status = %r\n");
}

void DnsInstance::Udp4DestroyChild() {
  DebugPrint("Debug: Close UDP4 Protocol\n");
  DebugPrint("Debug: Destroy child\n");
  if (!IsError(Logged(udp_.Destroy(), "UdpSb->DestroyChild() = %r\n"))) DebugPrint("Debug: Destroy child success\n");
}

Status DnsInstance::CreateEvents() {
  DebugPrint("Initialize UDP4 Instance Data\n");
  TRY(Logged(transmitted_.Create(), "CreateEvent TransmitCallback error, Status = %r\n"));
  return Logged(received_.Create(), "CreateEvent ReceiveCallback error, Status = %r\n");
}

Status DnsInstance::Udp4Configure() {
  DebugPrint("Configure UDP4 Instance\n");
  LogAddress("SubnetMask = %d.%d.%d.%d \n", subnetMask_);
  const efi::Udp4Config config{
      .acceptBroadcast = true,
      .allowDuplicatePort = true,
      .timeToLive = kTimeToLive,
      .stationAddress = session_.sourceAddress,
      .subnetMask = subnetMask_,
      .remoteAddress = session_.destinationAddress,
      .remotePort = session_.destinationPort,
  };
  return Logged(udp_->Configure(udp_.get(), &config), "UDP Configure Fail\n");
}

Status DnsInstance::Resolve(std::string_view hostName, std::string_view caller) {
  if (!udp_) return Status::kNotStarted;
  const auto id = static_cast<uint16_t>(NewTransactionId());
  DebugPrint("%a TransactionID = %X\n", caller, id);
  query_ = TRY(BuildDnsQuery(id, hostName));
  TRY(Logged(DNSTransmit(), "DNSTransmit Fail\n"));
  TRY(Logged(UDPReceive(), "DNS Receive Fail: %r\n"));

  const efi::Udp4ReceiveData& datagram = *receiveToken_.received;
  Result<Buffer> response = WholeDatagram(datagram);
  IgnoreError(Boot().SignalEvent(datagram.recycle));
  TRY(Logged(response.status(), "DNS Receive Fail: %r\n"));
  DebugPrint("RxData size = %d\n", response->size());
  LogBytes("RxData = ", Clip(response->span(), 0, kLongestLoggedResponse));
  const std::optional<Ip4Address> address = DNSCheckResponse(*response, query_);

  if (!address) return kDnsBadAnswer;
  Addresses().updateServer = *address;
  return Status::kSuccess;
}

Status DnsInstance::DNSTransmit() {
  LogBytes("DNS TransferData = ", query_);
  const auto length = static_cast<uint32_t>(query_.size());
  transmitData_ = {&session_, nullptr, length, 1, {{length, query_.data()}}};
  transmitToken_.toSend = &transmitData_;
  DebugPrint("Udp4Pack->TxData.DataLength = %d\n", length);
  transmitted_.Arm(transmitToken_);
  TRY(udp_->Transmit(udp_.get(), &transmitToken_));
  TRY(Await(transmitted_, transmitToken_, "Udp4Pack->TransmitToken.Status = %r\n"));
  DebugPrint("Udp4Pack->TxFlag set\n");
  return transmitToken_.status;
}

Status DnsInstance::UDPReceive() {
  DebugPrint("DNS Receive\n");
  DebugPrint("UDPReceive()\n");
  received_.Arm(receiveToken_);
  TRY(Logged(udp_->Receive(udp_.get(), &receiveToken_), "DNSReceive failed: %r\n"));
  TRY(Await(received_, receiveToken_, "Udp4pack->ReceiveToken.Status = %r\n"));
  DebugPrint("UDP DEBUG: Rx Flag is set\n");
  return Logged(receiveToken_.status, "Fail x\n");
}

Status DnsInstance::Await(const Completion& completion, efi::Udp4Token& token, std::string_view statusFormat) {
  const Status waited = completion.Wait(udp_.get(), kPatience);
  DebugPrint(statusFormat, token.status);
  if (IsError(waited)) IgnoreError(udp_->Cancel(udp_.get(), &token));
  return waited;
}

namespace {

Status EFIAPI DNSDeviceHandle(DnsProtocol*, size_t* count, Handle** handles) {
  return LocateAdapters(efi::Udp4Protocol::kServiceGuid, count, handles, "DNS : Locate Handle Buffer = %r\n");
}

Status EFIAPI DNSInit(DnsProtocol* self, DnsInstance** instance, const Ip4Address* subnetMask) {
  DebugPrint("DNS Init Start\n");
  // Its caller owns it, and nothing ends it: its child stays open until the reset that ends an update.
  *instance = Singleton<std::vector<std::unique_ptr<DnsInstance>>>()
                  .emplace_back(std::make_unique<DnsInstance>(self->imageHandle, *subnetMask))
                  .get();
  return Status::kSuccess;
}

Status EFIAPI DNSConnect(DnsProtocol*, Handle adapter, const LinkConfig* routes, DnsInstance* instance) {
  return adapter ? instance->Connect(adapter, routes) : Status::kInvalidParameter;
}

Status EFIAPI GetIPbyName(DnsProtocol*, DnsInstance* instance, const char* hostName) {
  return instance->Resolve(hostName, "DNS_GetIPbyName");
}

Status EFIAPI DNS_GetIdxIPbyName(DnsProtocol*, DnsInstance* instance) {
  return instance->Resolve(settings::kUpdateServer, "DNS_GetIdxIPbyName");
}

}  // namespace

DnsProtocol& DnsInterface() {
  static DnsProtocol protocol{nullptr, nullptr, DNSDeviceHandle, DNSInit, DNSConnect, GetIPbyName, DNS_GetIdxIPbyName};
  return protocol;
}

}  // namespace zorv::net
