// The board's image protocol, which serves the pictures of its image packages as image files.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

// The class of the frames of an animation.
inline constexpr uint32_t kAnimationImageClass = 28;

// The bytes of a picture stay the protocol's, until its package is unloaded.
struct ImageProtocol {
  static constexpr Guid kGuid = "DE97C321-8C29-4AA7-8543-18F4C3949A18"_guid;

  void* boardOwn[16];
  Status(EFIAPI* LoadPackage)(const Guid* package);
  Status(EFIAPI* GetImage)(const Guid* package, uint16_t id, const uint8_t** data, size_t* size);
  Status(EFIAPI* UnloadPackage)(const Guid* package);
  Status(EFIAPI* GetImageOfClass)(const Guid* package, uint16_t id, uint32_t imageClass, uint32_t index,
                                  const uint8_t** data, size_t* size);
};
static_assert(offsetof(ImageProtocol, GetImageOfClass) == 19 * sizeof(void*));

}  // namespace zorv::efi
