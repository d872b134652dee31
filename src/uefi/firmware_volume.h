// Firmware volumes: the files and sections that a firmware image is made of, and the protocols that read them.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

enum class FvFileType : uint8_t {
  kAll = 0x00,
  kRaw = 0x01,
  kFreeform = 0x02,
  kDriver = 0x07,
  kApplication = 0x09,
  kFirmwareVolumeImage = 0x0B,
  kPad = 0xF0,
};

enum class SectionType : uint8_t {
  kAll = 0x00,
  kCompression = 0x01,
  kGuidDefined = 0x02,
  kPe32 = 0x10,
  kDxeDepex = 0x13,
  kUserInterface = 0x15,
  kFirmwareVolumeImage = 0x17,
  kFreeformSubtypeGuid = 0x18,
  kRaw = 0x19,
};

struct FirmwareVolume2Protocol {
  static constexpr Guid kGuid = "220E73B6-6BDB-4413-8405-B974B108619A"_guid;

  void* GetVolumeAttributes;
  void* SetVolumeAttributes;
  // Both reads allocate `*buffer` when it is null. ReadFile without `buffer` only describes the file.
  Status(EFIAPI* ReadFile)(FirmwareVolume2Protocol* self, const Guid* name, void** buffer, size_t* size,
                           FvFileType* type, uint32_t* attributes, uint32_t* authenticationStatus);
  Status(EFIAPI* ReadSection)(FirmwareVolume2Protocol* self, const Guid* name, SectionType type, size_t instance,
                              void** buffer, size_t* size, uint32_t* authenticationStatus);
  void* WriteFile;
  // `key` is keySize bytes, zero before the first call; `type` goes in as a filter and comes back as the file's type.
  Status(EFIAPI* GetNextFile)(FirmwareVolume2Protocol* self, void* key, FvFileType* type, Guid* name,
                              uint32_t* attributes, size_t* size);
  uint32_t keySize;
  Handle parentHandle;
  void* GetInfo;
  void* SetInfo;
};
static_assert(sizeof(FirmwareVolume2Protocol) == 80);

struct FirmwareVolumeBlockProtocol {
  static constexpr Guid kGuid = "8F644FA9-E850-4DB1-9CE2-0B44698E8DA4"_guid;

  void* GetAttributes;
  void* SetAttributes;
  Status(EFIAPI* GetPhysicalAddress)(FirmwareVolumeBlockProtocol* self, uint64_t* address);
  // Gives the size of the block at `lba` and how many blocks of that size follow from there, itself included.
  Status(EFIAPI* GetBlockSize)(FirmwareVolumeBlockProtocol* self, uint64_t lba, size_t* blockSize, size_t* blockCount);
  void* Read;
  void* Write;
  void* EraseBlocks;
  Handle parentHandle;
};
static_assert(sizeof(FirmwareVolumeBlockProtocol) == 64);

}  // namespace zorv::efi
