// The two protocols that open encapsulating sections: UEFI's standard decompression, and guided extraction.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct DecompressProtocol {
  static constexpr Guid kGuid = "D8117CFE-94A6-11D4-9A3A-0090273FC14D"_guid;

  Status(EFIAPI* GetInfo)(DecompressProtocol* self, const void* source, uint32_t sourceSize, uint32_t* decodedSize,
                          uint32_t* scratchSize);
  Status(EFIAPI* Decompress)(DecompressProtocol* self, const void* source, uint32_t sourceSize, void* decoded,
                             uint32_t decodedSize, void* scratch, uint32_t scratchSize);
};

// Installed under the GUID of the sections that it opens.
struct GuidedSectionExtractionProtocol {
  // The caller frees `*contents`.
  Status(EFIAPI* ExtractSection)(GuidedSectionExtractionProtocol* self, const void* section, void** contents,
                                 size_t* size, uint32_t* authenticationStatus);
};

}  // namespace zorv::efi
