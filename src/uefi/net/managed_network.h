// The Managed Network protocol: Ethernet frames of one type, shared with the adapter's other users.
#pragma once

#include "uefi/net/simple_network.h"

namespace zorv::efi {

struct MnpConfig {
  uint32_t receiveQueueTimeout;
  uint32_t transmitQueueTimeout;
  uint16_t etherType;
  Boolean receiveUnicast;
  Boolean receiveMulticast;
  Boolean receiveBroadcast;
  Boolean receivePromiscuous;
  Boolean flushQueuesOnReset;
  Boolean receiveTimestamps;
  Boolean disableBackgroundPolling;
};
static_assert(sizeof(MnpConfig) == 20);

struct MnpReceiveData {
  Time timestamp;
  // Signalled to give this record and its frame back.
  EventHandle recycle;
  uint32_t packetLength;
  uint32_t headerLength;
  uint32_t addressLength;
  uint32_t dataLength;
  Boolean broadcast;
  Boolean multicast;
  Boolean promiscuous;
  uint16_t etherType;
  void* destination;
  void* source;
  void* header;
  void* data;
};
static_assert(sizeof(MnpReceiveData) == 80);

struct MnpTransmitData {
  // Null when the first fragment starts with the header.
  MacAddress* destination;
  MacAddress* source;
  uint16_t etherType;
  uint32_t dataLength;
  uint16_t headerLength;
  uint16_t fragmentCount;
  Fragment fragments[1];
};
static_assert(sizeof(MnpTransmitData) == 48);

struct MnpToken : CompletionToken {
  union {
    MnpReceiveData* received;
    MnpTransmitData* toSend;
  };
};
static_assert(sizeof(MnpToken) == 24);

struct ManagedNetworkProtocol {
  static constexpr Guid kGuid = "7AB33A91-ACE5-4326-B572-E7EE33D39F16"_guid;
  static constexpr Guid kServiceGuid = "F36FF770-A7E1-42CF-9ED2-56F0F271F44C"_guid;

  Status(EFIAPI* GetModeData)(ManagedNetworkProtocol* self, MnpConfig* config, SimpleNetworkMode* mode);
  // Null resets the child and aborts its tokens.
  Status(EFIAPI* Configure)(ManagedNetworkProtocol* self, const MnpConfig* config);
  void* McastIpToMac;
  void* Groups;
  Status(EFIAPI* Transmit)(ManagedNetworkProtocol* self, MnpToken* token);
  Status(EFIAPI* Receive)(ManagedNetworkProtocol* self, MnpToken* token);
  Status(EFIAPI* Cancel)(ManagedNetworkProtocol* self, MnpToken* token);
  Status(EFIAPI* Poll)(ManagedNetworkProtocol* self);
};
static_assert(sizeof(ManagedNetworkProtocol) == 64);

}  // namespace zorv::efi
