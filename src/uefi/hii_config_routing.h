// The HII Config Routing protocol: carries configuration strings to the driver that owns a variable store, and
// converts between such strings and blocks of bytes. Results are pool memory of the caller; `progress` points into
// the string that was passed.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct HiiConfigRoutingProtocol {
  static constexpr Guid kGuid = "587E72D7-CC50-4F79-8209-CA291FC1A10F"_guid;

  Status(EFIAPI* ExtractConfig)(HiiConfigRoutingProtocol* self, const char16_t* request, const char16_t** progress,
                                char16_t** results);
  void* ExportConfig;
  Status(EFIAPI* RouteConfig)(HiiConfigRoutingProtocol* self, const char16_t* configuration, const char16_t** progress);
  Status(EFIAPI* BlockToConfig)(HiiConfigRoutingProtocol* self, const char16_t* request, const uint8_t* block,
                                size_t blockSize, char16_t** configuration, const char16_t** progress);
  Status(EFIAPI* ConfigToBlock)(HiiConfigRoutingProtocol* self, const char16_t* configuration, uint8_t* block,
                                size_t* blockSize, const char16_t** progress);
  void* GetAltConfig;
};
static_assert(sizeof(HiiConfigRoutingProtocol) == 48);

}  // namespace zorv::efi
