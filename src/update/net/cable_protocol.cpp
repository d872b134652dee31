#include "update/net/cable_protocol.h"

#include "base/memory.h"
#include "uefi/net/dhcp4.h"
#include "update/net/completion.h"
#include "update/net/log.h"
#include "update/net/service_child.h"

namespace zorv::net {
namespace {

constexpr Duration kLeaseWait = 10500ms;

struct ParameterRequestList {
  efi::Dhcp4Option header{.code = 55, .length = 3};
  uint8_t subnetMask = 1;
  uint8_t router = 3;
  uint8_t domainNameServer = 6;
};

Status RequestLease(efi::Dhcp4Protocol* dhcp, efi::Dhcp4Config config, Completion& completion) {
  const ParameterRequestList wanted;
  const efi::Dhcp4Option* options[] = {&wanted.header};
  config.optionCount = std::size(options);
  config.options = options;
  TRY(Logged(dhcp->Configure(dhcp, &config), "Cable_Init DHCP configurature fail -%r!\n"));
  TRY(Logged(completion.Create(), "Cable_Init create event fail -%r!\n"));
  TRY(Logged(dhcp->Start(dhcp, completion.event()), "Cable_Init start fail -%r!\n"));
  return Logged(WaitUntil([&] { return completion.done(); }, kLeaseWait), "Cable_Init timeout fail -%r!\n");
}

Status FillLink(const efi::Dhcp4Mode& lease, LinkConfig& link) {
  auto* route = static_cast<efi::Ip4Route*>(MemAllocZero(sizeof(efi::Ip4Route)));
  if (!route) return Status::kOutOfResources;
  route->gateway = lease.routerAddress;
  link = {lease.clientAddress, lease.subnetMask, 1, route};

  DebugPrint("Cable_Init start success:\n");
  for (const Ip4Address& address : {link.stationAddress, link.subnetMask, route->gateway}) {
    LogAddress("    %d.%d.%d.%d\n", address);
  }
  return Status::kSuccess;
}

Status EFIAPI Cable_DeviceHandle(CableProtocol*, size_t* count, Handle** handles) {
  return LocateAdapters(efi::Dhcp4Protocol::kServiceGuid, count, handles,
                        "Locate Handle Buffer support Ip4 Config2 = %r\n");
}

Status EFIAPI Cable_Init(CableProtocol* self, Handle adapter, LinkConfig* link) {
  if (!self || !adapter || !link) return Logged(Status::kInvalidParameter, "Cable_Init invalid parameters!\n");

  // Before the child, which may signal it as it is destroyed.
  Completion completion;
  ServiceChild<efi::Dhcp4Protocol> dhcp;
  const Status located = dhcp.Locate(adapter);
  TRY(Logged(IsError(located) ? located : dhcp.Create(), "Cable_Init create service child fail -%r!\n"));
  TRY(Logged(dhcp.Open(self->imageHandle), "Cable_Init open protocol fail -%r!\n"));

  efi::Dhcp4Mode mode{};
  TRY(dhcp->GetModeData(dhcp.get(), &mode));
  if (mode.state == efi::Dhcp4State::kBound) {
    DebugPrint("Cable_Init DHCP already complete!\n");
  } else {
    TRY(RequestLease(dhcp.get(), mode.config, completion));
    TRY(dhcp->GetModeData(dhcp.get(), &mode));
  }
  return mode.state == efi::Dhcp4State::kBound ? FillLink(mode, *link) : Status::kNoMapping;
}

Status EFIAPI Cable_Stop(CableProtocol*) { return Status::kSuccess; }

}  // namespace

CableProtocol& CableInterface() {
  static CableProtocol protocol{nullptr, Cable_DeviceHandle, Cable_Init, Cable_Stop};
  return protocol;
}

}  // namespace zorv::net
