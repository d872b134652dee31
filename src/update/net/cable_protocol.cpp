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

// The driver only ends its attempt when the server refuses the lease, so this is how we learn why.
Status EFIAPI NoteNak(efi::Dhcp4Protocol*, void* context, efi::Dhcp4State, efi::Dhcp4Event event, void*, void**) {
  if (event == efi::Dhcp4Event::kReceivedNak) *static_cast<bool*>(context) = true;
  return Status::kSuccess;
}

Status RequestLease(efi::Dhcp4Protocol* dhcp, efi::Dhcp4Config config, Completion& completion, bool& refused) {
  const ParameterRequestList wanted;
  const efi::Dhcp4Option* options[] = {&wanted.header};
  config.optionCount = std::size(options);
  config.options = options;
  config.callback = NoteNak;
  config.callbackContext = &refused;
  TRY(Logged(dhcp->Configure(dhcp, &config), "Cable_Init DHCP configurature fail -%r!\n"));
  TRY(Logged(completion.Create(), "Cable_Init create event fail -%r!\n"));
  TRY(Logged(dhcp->Start(dhcp, completion.event()), "Cable_Init start fail -%r!\n"));
  return Logged(WaitUntil([&] { return completion.done(); }, kLeaseWait), "Cable_Init timeout fail -%r!\n");
}

constexpr uint32_t Number(const Ip4Address& address) {
  return uint32_t{address[0]} << 24 | address[1] << 16 | address[2] << 8 | address[3];
}

constexpr bool IsUnicast(uint32_t address) {
  const uint32_t firstOctet = address >> 24;
  return firstOctet != 0 && firstOctet != 127 && firstOctet < 224;
}

struct LeaseField {
  std::string_view name;
  Ip4Address value;
};

// What of a lease the link cannot be set up with, if anything.
std::optional<LeaseField> UnusableField(const efi::Dhcp4Mode& lease) {
  const uint32_t address = Number(lease.clientAddress);
  const uint32_t mask = Number(lease.subnetMask);
  const uint32_t router = Number(lease.routerAddress);
  // Ones, then zeros.
  if (mask == 0 || (~mask & (~mask + 1)) != 0) return LeaseField{"mask", lease.subnetMask};
  const uint32_t host = address & ~mask;
  if (!IsUnicast(address) || (~mask > 1 && (host == 0 || host == ~mask))) {
    return LeaseField{"address", lease.clientAddress};
  }
  // With a mask of all ones every host is a neighbour, the router too.
  const bool offLink = ~mask != 0 && (router & mask) != (address & mask);
  if (router != 0 && (!IsUnicast(router) || router == address || offLink)) {
    return LeaseField{"router", lease.routerAddress};
  }
  return {};
}

Status FillLink(const efi::Dhcp4Mode& lease, LinkConfig& link) {
  if (const std::optional<LeaseField> field = UnusableField(lease)) {
    const Ip4Address& value = field->value;
    DebugPrint("Cable_Init lease refused: its %a %d.%d.%d.%d cannot be used!\n", field->name, value[0], value[1],
               value[2], value[3]);
    return Status::kNoMapping;
  }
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

// Leaves the adapter's DHCP service as it found it: the service, not the child, holds the state of an attempt, and a
// child destroyed in the middle of one would leave every later Configure refused until the next boot.
class Attempt {
 public:
  explicit Attempt(efi::Dhcp4Protocol* dhcp) : dhcp_(dhcp) {}
  Attempt(const Attempt&) = delete;
  ~Attempt() {
    if (!running_) return;
    IgnoreError(dhcp_->Stop(dhcp_));
    IgnoreError(dhcp_->Configure(dhcp_, nullptr));
  }

  // From Configure on, until a lease is kept.
  void Begin() { running_ = true; }
  void Keep() { running_ = false; }

 private:
  efi::Dhcp4Protocol* dhcp_;
  bool running_ = false;
};

Status Lease(efi::Dhcp4Protocol* dhcp, Completion& completion, LinkConfig& link) {
  bool refused = false;
  Attempt attempt{dhcp};
  efi::Dhcp4Mode mode{};
  TRY(dhcp->GetModeData(dhcp, &mode));
  if (mode.state == efi::Dhcp4State::kBound) {
    DebugPrint("Cable_Init DHCP already complete!\n");
  } else {
    attempt.Begin();
    TRY(RequestLease(dhcp, mode.config, completion, refused));
    TRY(dhcp->GetModeData(dhcp, &mode));
  }
  // The platform's driver also ends an attempt unbound when it declines a lease by itself (a zero or broadcast address,
  // mask 0), and tells us nothing of that lease.
  if (mode.state != efi::Dhcp4State::kBound) {
    DebugPrint(refused ? "Cable_Init lease refused by the server (NAK)!\n" : "Cable_Init no lease!\n");
    return Status::kNoMapping;
  }
  // A refused lease is dropped too, so that the next attempt asks afresh.
  attempt.Begin();
  TRY(FillLink(mode, link));
  attempt.Keep();
  return Status::kSuccess;
}

Status EFIAPI Cable_Init(CableProtocol* self, Handle adapter, LinkConfig* link) {
  if (!self || !adapter || !link) return Logged(Status::kInvalidParameter, "Cable_Init invalid parameters!\n");

  // Before the child, which may signal it as it is destroyed.
  Completion completion;
  ServiceChild<efi::Dhcp4Protocol> dhcp;
  const Status located = dhcp.Locate(adapter);
  TRY(Logged(IsError(located) ? located : dhcp.Create(), "Cable_Init create service child fail -%r!\n"));
  TRY(Logged(dhcp.Open(self->imageHandle), "Cable_Init open protocol fail -%r!\n"));
  return Lease(dhcp.get(), completion, *link);
}

Status EFIAPI Cable_Stop(CableProtocol*) { return Status::kSuccess; }

}  // namespace

CableProtocol& CableInterface() {
  static CableProtocol protocol{nullptr, Cable_DeviceHandle, Cable_Init, Cable_Stop};
  return protocol;
}

}  // namespace zorv::net
