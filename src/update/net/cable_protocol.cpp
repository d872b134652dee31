#include "update/net/cable_protocol.h"

#include <algorithm>

#include "base/memory.h"
#include "uefi/net/dhcp4.h"
#include "update/net/completion.h"
#include "update/net/dhcp_message.h"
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

// What the driver tells of an attempt that ends without a lease. It turns some leases down itself after the server's
// ACK (an address or a mask that it cannot use), so the ACK that it shows us is all there is to tell why.
struct Heard {
  bool nak = false;
  bool declined = false;
  std::optional<OfferedLease> offered;
};

ByteSpan MessageOf(const efi::Dhcp4Packet& packet) {
  const size_t room = packet.size > sizeof packet ? packet.size - sizeof packet : 0;
  return {reinterpret_cast<const uint8_t*>(&packet + 1), std::min<size_t>(packet.length, room)};
}

Status EFIAPI Listen(efi::Dhcp4Protocol*, void* context, efi::Dhcp4State, efi::Dhcp4Event event, void* packet, void**) {
  Heard& heard = *static_cast<Heard*>(context);
  using enum efi::Dhcp4Event;
  if (event == kReceivedNak) heard.nak = true;
  if (event == kSendDecline) heard.declined = true;
  if ((event == kReceivedOffer || event == kReceivedAck) && packet) {
    heard.offered = ReadOfferedLease(MessageOf(*static_cast<const efi::Dhcp4Packet*>(packet)));
  }
  return Status::kSuccess;
}

Status RequestLease(efi::Dhcp4Protocol* dhcp, efi::Dhcp4Config config, Completion& completion, Heard& heard) {
  const ParameterRequestList wanted;
  const efi::Dhcp4Option* options[] = {&wanted.header};
  config.optionCount = std::size(options);
  config.options = options;
  config.callback = Listen;
  config.callbackContext = &heard;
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
std::optional<LeaseField> UnusableField(const OfferedLease& lease) {
  const uint32_t address = Number(lease.address);
  const uint32_t mask = Number(lease.mask);
  const uint32_t router = Number(lease.router);
  // Ones, then zeros.
  if (mask == 0 || (~mask & (~mask + 1)) != 0) return LeaseField{"mask", lease.mask};
  const uint32_t host = address & ~mask;
  if (!IsUnicast(address) || (~mask > 1 && (host == 0 || host == ~mask))) return LeaseField{"address", lease.address};
  // With a mask of all ones every host is a neighbour, the router too.
  const bool offLink = ~mask != 0 && (router & mask) != (address & mask);
  if (router != 0 && (!IsUnicast(router) || router == address || offLink)) return LeaseField{"router", lease.router};
  return {};
}

// `who` refused it.
void LogRefused(std::string_view who, const OfferedLease& lease) {
  if (const std::optional<LeaseField> field = UnusableField(lease)) {
    const Ip4Address& value = field->value;
    DebugPrint("Cable_Init lease %a: its %a %d.%d.%d.%d cannot be used!\n", who, field->name, value[0], value[1],
               value[2], value[3]);
  } else {
    const Ip4Address& value = lease.address;
    DebugPrint("Cable_Init lease %a: %d.%d.%d.%d!\n", who, value[0], value[1], value[2], value[3]);
  }
}

void LogNoLease(const Heard& heard) {
  if (heard.nak) {
    DebugPrint("Cable_Init lease refused by the server (NAK)!\n");
  } else if (heard.declined && heard.offered) {
    LogRefused("declined by the DHCP driver", *heard.offered);
  } else {
    DebugPrint("Cable_Init no lease!\n");
  }
}

Status FillLink(const efi::Dhcp4Mode& mode, LinkConfig& link) {
  const OfferedLease lease{mode.clientAddress, mode.subnetMask, mode.routerAddress};
  if (UnusableField(lease)) {
    LogRefused("refused", lease);
    return Status::kNoMapping;
  }
  auto* route = static_cast<efi::Ip4Route*>(MemAllocZero(sizeof(efi::Ip4Route)));
  if (!route) return Status::kOutOfResources;
  route->gateway = lease.router;
  link = {lease.address, lease.mask, 1, route};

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
  Heard heard;
  Attempt attempt{dhcp};
  efi::Dhcp4Mode mode{};
  TRY(dhcp->GetModeData(dhcp, &mode));
  if (mode.state == efi::Dhcp4State::kBound) {
    DebugPrint("Cable_Init DHCP already complete!\n");
  } else {
    attempt.Begin();
    TRY(RequestLease(dhcp, mode.config, completion, heard));
    TRY(dhcp->GetModeData(dhcp, &mode));
  }
  if (mode.state != efi::Dhcp4State::kBound) {
    LogNoLease(heard);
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
