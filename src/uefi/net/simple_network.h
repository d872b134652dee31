// The Simple Network protocol: an adapter's raw frames. Members that nothing here calls are left untyped.
#pragma once

#include "uefi/net/types.h"

namespace zorv::efi {

struct SimpleNetworkMode {
  uint32_t state;
  uint32_t addressSize;
  uint32_t mediaHeaderSize;
  uint32_t maxPacketSize;
  uint32_t nvRamSize;
  uint32_t nvRamAccessSize;
  uint32_t receiveFilterMask;
  uint32_t receiveFilterSetting;
  uint32_t maxMulticastFilters;
  uint32_t multicastFilterCount;
  MacAddress multicastFilters[16];
  MacAddress currentAddress;
  MacAddress broadcastAddress;
  MacAddress permanentAddress;
  uint8_t interfaceType;
  Boolean addressChangeable;
  Boolean multipleTransmits;
  Boolean reportsMediaPresence;
  Boolean mediaPresent;
};
static_assert(offsetof(SimpleNetworkMode, currentAddress) == 552 && sizeof(SimpleNetworkMode) == 656);

struct SimpleNetworkProtocol {
  static constexpr Guid kGuid = "A19832B9-AC25-11D3-9A2D-0090273FC14D"_guid;

  uint64_t revision;
  void* Start;
  void* Stop;
  void* Initialize;
  void* Reset;
  void* Shutdown;
  void* ReceiveFilters;
  void* StationAddress;
  void* Statistics;
  void* MCastIpToMac;
  void* NvData;
  // `sent` receives a buffer given to Transmit that the adapter no longer needs, or null.
  Status(EFIAPI* GetStatus)(SimpleNetworkProtocol* self, uint32_t* interrupts, void** sent);
  // With a header size other than 0 the adapter fills in the header from the last three arguments.
  Status(EFIAPI* Transmit)(SimpleNetworkProtocol* self, size_t headerSize, size_t size, void* frame, MacAddress* source,
                           MacAddress* destination, uint16_t* etherType);
  Status(EFIAPI* Receive)(SimpleNetworkProtocol* self, size_t* headerSize, size_t* size, void* frame,
                          MacAddress* source, MacAddress* destination, uint16_t* etherType);
  EventHandle waitForPacket;
  SimpleNetworkMode* mode;
};
static_assert(sizeof(SimpleNetworkProtocol) == 128);

}  // namespace zorv::efi
