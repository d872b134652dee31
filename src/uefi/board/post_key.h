// What other modules may ask of POST before the boot flow has reached it.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct PostKeyProtocol {
  static constexpr Guid kGuid = "42544F90-B0C2-42F2-884D-2769AE6599C5"_guid;

  // Looks at the keyboard first. kNotReady while nothing has been asked for.
  Status(EFIAPI* GetPostKeyState)(Boolean* enterSetup, uint32_t* bootRequest);
  // For a module that is about to read the keyboard itself.
  void(EFIAPI* StopPostKeyTimer)();
  // For a module that is about to boot something itself: the drives' last step before a boot.
  void(EFIAPI* QueryHddSecurityDevices)();
};

}  // namespace zorv::efi
