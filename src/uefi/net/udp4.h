// The UDPv4 protocol. Members that nothing here calls are left untyped.
#pragma once

#include "uefi/net/types.h"

namespace zorv::efi {

struct Udp4Config {
  Boolean acceptBroadcast;
  Boolean acceptPromiscuous;
  Boolean acceptAnyPort;
  Boolean allowDuplicatePort;
  uint8_t typeOfService;
  uint8_t timeToLive;
  Boolean doNotFragment;
  uint32_t receiveTimeout;
  uint32_t transmitTimeout;
  Boolean useDefaultAddress;
  Ip4Address stationAddress;
  Ip4Address subnetMask;
  // 0 lets the driver choose.
  uint16_t stationPort;
  Ip4Address remoteAddress;
  uint16_t remotePort;
};
static_assert(offsetof(Udp4Config, stationPort) == 26 && sizeof(Udp4Config) == 36);

struct Udp4Session {
  Ip4Address sourceAddress;
  uint16_t sourcePort;
  Ip4Address destinationAddress;
  uint16_t destinationPort;
};
static_assert(sizeof(Udp4Session) == 12);

struct Udp4TransmitData {
  Udp4Session* session;
  Ip4Address* gateway;
  uint32_t dataLength;
  uint32_t fragmentCount;
  Fragment fragments[1];
};
static_assert(sizeof(Udp4TransmitData) == 40);

struct Udp4ReceiveData {
  Time timestamp;
  // Signalled to give this record and its fragments back.
  EventHandle recycle;
  Udp4Session session;
  uint32_t dataLength;
  uint32_t fragmentCount;
  Fragment fragments[1];
};
static_assert(offsetof(Udp4ReceiveData, fragments) == 48);

struct Udp4Token : CompletionToken {
  union {
    Udp4ReceiveData* received;
    Udp4TransmitData* toSend;
  };
};
static_assert(sizeof(Udp4Token) == 24);

struct Udp4Protocol {
  static constexpr Guid kGuid = "3AD9DF29-4501-478D-B1F8-7F7FE70E50F3"_guid;
  static constexpr Guid kServiceGuid = "83F01464-99BD-45E5-B383-AF6305D8E9E6"_guid;

  Status(EFIAPI* GetModeData)(Udp4Protocol* self, Udp4Config* config, void* ip4Mode, void* mnpConfig, void* snpMode);
  Status(EFIAPI* Configure)(Udp4Protocol* self, const Udp4Config* config);
  void* Groups;
  Status(EFIAPI* Routes)(Udp4Protocol* self, Boolean remove, const Ip4Address* subnet, const Ip4Address* mask,
                         const Ip4Address* gateway);
  Status(EFIAPI* Transmit)(Udp4Protocol* self, Udp4Token* token);
  Status(EFIAPI* Receive)(Udp4Protocol* self, Udp4Token* token);
  Status(EFIAPI* Cancel)(Udp4Protocol* self, Udp4Token* token);
  Status(EFIAPI* Poll)(Udp4Protocol* self);
};

}  // namespace zorv::efi
