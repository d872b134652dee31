// The DHCPv4 protocol. Members that nothing here calls are left untyped.
#pragma once

#include "uefi/net/types.h"

namespace zorv::efi {

enum class Dhcp4State : uint32_t { kStopped, kInit, kSelecting, kRequesting, kBound };

// What the driver tells its callback; the later ones are not listed.
enum class Dhcp4Event : uint32_t {
  kSendDiscover = 1,
  kReceivedOffer,
  kSelectOffer,
  kSendRequest,
  kReceivedAck,
  kReceivedNak,
  // It turned down the lease that the server acknowledged.
  kSendDecline
};

// A message as the driver hands it to its callback.
struct Dhcp4Packet {
  // Of the whole record.
  uint32_t size;
  // Of the message that follows: the BOOTP header, the magic cookie and the options.
  uint32_t length;
};
static_assert(sizeof(Dhcp4Packet) == 8);

struct Dhcp4Protocol;

// Any status but success on a received offer or ACK makes the driver pass it over.
using Dhcp4Callback = Status(EFIAPI*)(Dhcp4Protocol* self, void* context, Dhcp4State state, Dhcp4Event event,
                                      void* packet, void** newPacket);

// Followed by `length` bytes.
struct Dhcp4Option {
  uint8_t code;
  uint8_t length;
};

struct Dhcp4Config {
  uint32_t discoverTries;
  uint32_t* discoverTimeouts;
  uint32_t requestTries;
  uint32_t* requestTimeouts;
  Ip4Address clientAddress;
  Dhcp4Callback callback;
  void* callbackContext;
  uint32_t optionCount;
  const Dhcp4Option** options;
};
static_assert(sizeof(Dhcp4Config) == 72);

struct Dhcp4Mode {
  Dhcp4State state;
  Dhcp4Config config;
  Ip4Address clientAddress;
  MacAddress clientMacAddress;
  Ip4Address serverAddress;
  Ip4Address routerAddress;
  Ip4Address subnetMask;
  uint32_t leaseTime;
  void* reply;
};
static_assert(offsetof(Dhcp4Mode, routerAddress) == 120 && sizeof(Dhcp4Mode) == 144);

struct Dhcp4Protocol {
  static constexpr Guid kGuid = "8A219718-4EF5-4761-91C8-C0F04BDA9E56"_guid;
  static constexpr Guid kServiceGuid = "9D9A39D8-BD42-4A73-A4D5-8EE94BE11380"_guid;

  Status(EFIAPI* GetModeData)(Dhcp4Protocol* self, Dhcp4Mode* mode);
  // The state is the service's, not the child's: while one child's attempt runs, or after its child is destroyed
  // without Stop, every other child is refused with kAccessDenied. Null gives the service up.
  Status(EFIAPI* Configure)(Dhcp4Protocol* self, const Dhcp4Config* config);
  // Signals `done` when it has a lease or has given up.
  Status(EFIAPI* Start)(Dhcp4Protocol* self, EventHandle done);
  void* RenewRebind;
  void* Release;
  // Ends the attempt or drops the lease, and leaves the service free for the next Configure.
  Status(EFIAPI* Stop)(Dhcp4Protocol* self);
  void* Build;
  void* TransmitReceive;
  void* Parse;
};

}  // namespace zorv::efi
