#include "update/internet/server_link.h"

#include <algorithm>

#include "base/protocols.h"
#include "base/variables.h"
#include "settings/network.h"
#include "settings/product.h"
#include "uefi/board/pppoe_data.h"
#include "uefi/net/ip4.h"
#include "update/net/address_text.h"
#include "update/net/addresses.h"

namespace zorv::update {
namespace {

using net::Ip4Address;

constexpr VariableName kServerChoice{u"FTMActiveFlag", "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid};
constexpr uint8_t kPrimaryServer = 1;

// A setting that is no address does not compile.
constexpr Ip4Address kPublicDnsServer = net::ParseAddress(settings::kPublicDnsServer).value();
constexpr Ip4Address kHostMask{255, 255, 255, 255};
constexpr int kDnsRetries = 2;

template <typename Protocol>
Result<std::vector<Handle>> ListAdapters(Protocol* protocol, auto Protocol::*deviceHandle) {
  size_t count = 0;
  Handle* handles = nullptr;
  TRY((protocol->*deviceHandle)(protocol, &count, &handles));
  const PoolPtr<Handle> owned{handles};
  return std::vector<Handle>{handles, handles + count};
}

// The services of one adapter are taken to come at the same place in their lists.
template <typename Protocol>
Result<Handle> AdapterAt(size_t index, Protocol* protocol, auto Protocol::*deviceHandle) {
  const std::vector<Handle> adapters = TRY(ListAdapters(protocol, deviceHandle));
  if (index >= adapters.size()) return Status::kNotFound;
  return adapters[index];
}

// Returns the index of the adapter on which `attempt` succeeded.
Result<size_t> TryAdapters(size_t count, const std::function<Status(size_t index)>& attempt) {
  if (count == 0) return Status::kNotFound;
  const Status status = attempt(0);
  if (!IsError(status)) return size_t{0};
  // The owner called the waits off.
  if (status == Status::kAborted) return status;
  TRY(count == 2 ? attempt(1) : status);
  return size_t{1};
}

Status FillLoginField(std::span<char> field, TextView text) {
  if (text.size() >= field.size()) return Status::kInvalidParameter;
  std::transform(text.begin(), text.end(), field.begin(), [](char16_t c) { return static_cast<char>(c); });
  return Status::kSuccess;
}

}  // namespace

Status ServerLink::Connect(const std::function<Status()>& steps) {
  Disconnect();
  protocols_ = TRY(net::InstallNetworkProtocols());
  secondaryServer_ = GetVariableByte(kServerChoice, 0).valueOr(kPrimaryServer) != kPrimaryServer;
  const Status status = steps();
  connected_ = !IsError(status);
  if (!connected_) Disconnect();
  return status;
}

Status ServerLink::ConnectByDhcp() {
  return Connect([this] {
    net::CableProtocol* cable = protocols_.cable;
    const std::vector<Handle> adapters = TRY(ListAdapters(cable, &net::CableProtocol::DeviceHandle));
    const size_t adapter =
        TRY(TryAdapters(adapters.size(), [&](size_t index) { return cable->Start(cable, adapters[index], &link_); }));
    route_ = *PoolPtr<efi::Ip4Route>{std::exchange(link_.routes, &route_)};
    byCable_ = true;
    dnsServer_ = {};
    return ConnectToUpdateServer(adapter);
  });
}

Status ServerLink::ConnectByPppoe(TextView account, const Secret& password) {
  return Connect([&] {
    const std::vector<Handle> adapters = TRY(ListAdapters(protocols_.pppoe, &net::PppoeProtocol::DeviceHandle));
    TRY(FillLoginField(login_.Login_Name, account));
    TRY(FillLoginField(login_.Login_Password, password.view()));
    return ConnectToUpdateServer(
        TRY(TryAdapters(adapters.size(), [&](size_t index) { return StartPppoe(adapters[index]); })));
  });
}

Status ServerLink::ConnectByFixedAddress(const FixedAddresses& addresses) {
  return Connect([&] {
    route_ = {.gateway = addresses.gateway};
    link_ = {addresses.station, addresses.subnetMask, 1, &route_};
    dnsServer_ = addresses.dnsServer;
    const size_t adapters = LocateHandles<efi::Ip4ConfigProtocol>().size();
    return TryAdapters(adapters, [this](size_t index) { return ConnectToUpdateServer(index); }).status();
  });
}

void ServerLink::Disconnect() {
  // Letting go of a link runs to its end, even when the owner has called off the waits that led here.
  const net::CancelableWaits notCancelable{[] { return false; }};
  if (std::exchange(byCable_, false)) IgnoreError(protocols_.cable->Cable_Stop(protocols_.cable));
  StopPppoe();
  Wipe(MutableBytesOf(login_));
  connected_ = false;
}

Status ServerLink::StartPppoe(Handle adapter) {
  StopPppoe();
  net::PppoeProtocol* pppoe = protocols_.pppoe;
  link_ = {.subnetMask = kHostMask};
  TRY(pppoe->PPPOEInit(pppoe, adapter, &pppoe_, &login_));
  TRY(pppoe->Discovery(pppoe, pppoe_));
  TRY(pppoe->Session(pppoe, pppoe_, &link_.stationAddress, &dnsServer_));
  pppoeUp_ = true;
  return Status::kSuccess;
}

bool ServerLink::linkLost() const {
  const auto* session = LocateProtocol<efi::ZorvPppoeData>();
  return pppoeUp_ && !(session && session->enabled);
}

net::CancelableWaits ServerLink::WatchLink() const {
  return net::CancelableWaits{[this] { return linkLost(); }, true};
}

void ServerLink::StopPppoe() {
  pppoeUp_ = false;
  if (pppoe_) IgnoreError(protocols_.pppoe->PPPOE_Stop(protocols_.pppoe, std::exchange(pppoe_, nullptr)));
}

Status ServerLink::ConnectToUpdateServer(size_t adapter) {
  const net::CancelableWaits watch = WatchLink();
  TRY(ResolveServer(adapter));
  return ConnectHttp(adapter);
}

Status ServerLink::ResolveServer(size_t adapter) {
  const Result<Handle> found = AdapterAt(adapter, protocols_.dns, &net::DnsProtocol::DNSDeviceHandle);
  if (!found) {
    // Opened again by the next attempt.
    const Handle protocols = protocols_.dns->handle;
    IgnoreError(Boot().CloseProtocol(protocols, &net::DnsProtocol::kGuid, ImageHandle(), protocols));
    return found.status();
  }
  const Handle handle = *found;
  Status status = AskDnsServer(handle, dnsServer_ == Ip4Address{} ? kPublicDnsServer : dnsServer_);
  for (int retries = 0; status == Status::kTimeout && retries < kDnsRetries; ++retries) {
    status = AskDnsServer(handle, kPublicDnsServer);
  }
  return status == net::kDnsBadAnswer ? Status::kProtocolError : status;
}

Status ServerLink::AskDnsServer(Handle adapter, const Ip4Address& server) {
  net::DnsProtocol* dns = protocols_.dns;
  net::Addresses().dnsServer = server;
  net::Addresses().dnsStation = link_.stationAddress;
  net::DnsInstance* instance = nullptr;
  TRY(dns->DNSInit(dns, &instance, &link_.subnetMask));
  TRY(dns->DNSConnect(dns, adapter, link_.routes ? &link_ : nullptr, instance));
  return dns->GetIPbyName(dns, instance, hostName());
}

Status ServerLink::ConnectHttp(size_t adapter) {
  net::HttpProtocol* http = protocols_.http;
  const Handle handle = TRY(AdapterAt(adapter, http, &net::HttpProtocol::DeviceHandle));
  // The connection of an earlier link goes nowhere now.
  if (net::HttpInstance* earlier = std::exchange(http->instance, nullptr)) {
    protocols_.download->instance = nullptr;
    IgnoreError(http->HTTP_Disconnect(http, earlier));
  }
  net::HttpInstance* instance = nullptr;
  TRY(http->HTTPInit(http, &instance, &link_.stationAddress, &link_.subnetMask));
  if (const Status status = http->HTTPConnect(http, handle, link_.routes ? &link_ : nullptr, instance);
      IsError(status)) {
    IgnoreError(http->HTTP_Disconnect(http, instance));
    return status;
  }
  http->instance = protocols_.download->instance = instance;
  return Status::kSuccess;
}

const char* ServerLink::hostName() const {
  return secondaryServer_ ? settings::kSecondaryUpdateServer : settings::kUpdateServer;
}

Result<net::UpdateIndexEntry> ServerLink::FetchNewestRelease() {
  net::HttpProtocol* http = protocols_.http;
  const net::CancelableWaits watch = WatchLink();
  const std::string path = Narrow(Format(u"/pub/%a/mb/idx/%a/%a.idx", settings::kBrand,
                                         secondaryServer_ ? "Z2" : "AM4/private", settings::kIndexModel));
  TRY(http->HTTP_GetIdx(http, http->instance, hostName(), path.c_str()));
  if (http->instance->index.empty()) return Status::kNotFound;
  return http->instance->index.front();
}

Result<ByteSpan> ServerLink::Download(const std::string& path) {
  const net::CancelableWaits watch = WatchLink();
  net::DownloadProtocol* download = protocols_.download;
  uint8_t* image = nullptr;
  uint64_t size = 0;
  TRY(download->Download_File(download, hostName(), path.c_str(), true, true, &image, &size));
  return ByteSpan{image, size};
}

std::optional<size_t> ServerLink::downloadPercent() const {
  uint64_t total = 0;
  uint64_t received = 0;
  IgnoreError(protocols_.download->Download_GetProgress(protocols_.download, &total, &received));
  return total == 0 ? std::nullopt : std::optional{received * 100 / total};
}

}  // namespace zorv::update
