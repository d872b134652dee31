// The ACPI Table protocol, through which a driver adds a table to those the operating system finds.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct [[gnu::packed]] AcpiHeader {
  char signature[4];
  uint32_t length;
  uint8_t revision;
  uint8_t checksum;
  char oemId[6];
  char oemTableId[8];
  uint32_t oemRevision;
  char creatorId[4];
  uint32_t creatorRevision;
};
static_assert(sizeof(AcpiHeader) == 36);

// The Boot Graphics Resource Table: the boot logo and its place, for an operating system that keeps it on screen.
struct [[gnu::packed]] BgrtTable {
  static constexpr uint8_t kDisplayed = 1;

  AcpiHeader header;
  uint16_t version;
  uint8_t status;
  uint8_t imageType;
  uint64_t imageAddress;
  uint32_t imageX;
  uint32_t imageY;
};
static_assert(sizeof(BgrtTable) == 56);

struct AcpiTableProtocol {
  static constexpr Guid kGuid = "FFE06BDD-6107-46A6-7BB2-5A9C7EC5275C"_guid;

  Status(EFIAPI* InstallAcpiTable)(AcpiTableProtocol* self, const void* table, size_t size, size_t* key);
  Status(EFIAPI* UninstallAcpiTable)(AcpiTableProtocol* self, size_t key);
};

}  // namespace zorv::efi
