#include "update/net/protocol_set.h"

#include "base/firmware.h"

namespace zorv::net {
namespace {

Result<Handle> Install() {
  CableProtocol& cable = CableInterface();
  PppoeProtocol& pppoe = PppoeInterface();
  DnsProtocol& dns = DnsInterface();
  HttpProtocol& http = HttpInterface();
  Handle handle = nullptr;
  TRY(Boot().InstallMultipleProtocolInterfaces(&handle, &DnsProtocol::kGuid, &dns, &HttpProtocol::kGuid, &http,
                                               &PppoeProtocol::kGuid, &pppoe, &CableProtocol::kGuid, &cable,
                                               &DownloadProtocol::kGuid, &DownloadInterface(), nullptr));
  dns.imageHandle = http.imageHandle = pppoe.imageHandle = cable.imageHandle = ImageHandle();
  dns.handle = http.handle = pppoe.handle = handle;
  return handle;
}

template <typename Protocol>
Result<Protocol*> Open(Handle handle) {
  void* interface = nullptr;
  const Status status =
      Boot().OpenProtocol(handle, &Protocol::kGuid, &interface, ImageHandle(), handle, efi::kOpenByDriver);
  if (status != Status::kAlreadyStarted) TRY(status);
  return static_cast<Protocol*>(interface);
}

}  // namespace

Result<ProtocolSet> InstallNetworkProtocols() {
  const Handle handle = DnsInterface().handle ? DnsInterface().handle : TRY(Install());
  return ProtocolSet{TRY(Open<CableProtocol>(handle)), TRY(Open<PppoeProtocol>(handle)), TRY(Open<DnsProtocol>(handle)),
                     TRY(Open<HttpProtocol>(handle)), TRY(Open<DownloadProtocol>(handle))};
}

}  // namespace zorv::net
