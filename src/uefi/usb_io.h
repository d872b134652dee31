// USB I/O: one interface of a USB device.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct [[gnu::packed]] UsbDeviceDescriptor {
  uint8_t length;
  uint8_t descriptorType;
  uint16_t usbVersion;
  uint8_t deviceClass;
  uint8_t deviceSubclass;
  uint8_t deviceProtocol;
  uint8_t maxPacketSize;
  uint16_t vendorId;
  uint16_t productId;
  uint16_t deviceVersion;
  uint8_t manufacturerString;
  uint8_t productString;
  uint8_t serialNumberString;
  uint8_t configurationCount;
};
static_assert(sizeof(UsbDeviceDescriptor) == 18);

struct [[gnu::packed]] UsbInterfaceDescriptor {
  uint8_t length;
  uint8_t descriptorType;
  uint8_t interfaceNumber;
  uint8_t alternateSetting;
  uint8_t endpointCount;
  uint8_t interfaceClass;
  uint8_t interfaceSubclass;
  uint8_t interfaceProtocol;
  uint8_t interfaceString;
};
static_assert(sizeof(UsbInterfaceDescriptor) == 9);

struct [[gnu::packed]] UsbEndpointDescriptor {
  uint8_t length;
  uint8_t descriptorType;
  uint8_t endpointAddress;
  uint8_t attributes;
  uint16_t maxPacketSize;
  uint8_t interval;
};
static_assert(sizeof(UsbEndpointDescriptor) == 7);

using UsbTransferCallback = Status(EFIAPI*)(void* data, size_t size, void* context, uint32_t transferStatus);

struct UsbIoProtocol {
  static constexpr Guid kGuid = "2B2F68D6-0CD2-44CF-8E8B-BBA20B1B5B75"_guid;

  void* ControlTransfer;
  void* BulkTransfer;
  Status(EFIAPI* AsyncInterruptTransfer)(UsbIoProtocol* self, uint8_t endpoint, bool start, size_t intervalMs,
                                         size_t size, UsbTransferCallback callback, void* context);
  void* SyncInterruptTransfer;
  void* IsochronousTransfer;
  void* AsyncIsochronousTransfer;
  Status(EFIAPI* GetDeviceDescriptor)(UsbIoProtocol* self, UsbDeviceDescriptor* descriptor);
  void* GetConfigDescriptor;
  Status(EFIAPI* GetInterfaceDescriptor)(UsbIoProtocol* self, UsbInterfaceDescriptor* descriptor);
  Status(EFIAPI* GetEndpointDescriptor)(UsbIoProtocol* self, uint8_t index, UsbEndpointDescriptor* descriptor);
  // The caller frees `*text`.
  Status(EFIAPI* GetStringDescriptor)(UsbIoProtocol* self, uint16_t language, uint8_t id, char16_t** text);
  // The table stays the driver's; `tableSize` is in bytes.
  Status(EFIAPI* GetSupportedLanguages)(UsbIoProtocol* self, uint16_t** table, uint16_t* tableSize);
  void* PortReset;
};
static_assert(sizeof(UsbIoProtocol) == 104);

}  // namespace zorv::efi
