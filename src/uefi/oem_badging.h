// OEM Badging: further pictures that a board or a card wants shown with the boot logo.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

// Where on the screen a picture goes. Its x and y are distances from the edges named; any higher value is kCustom.
enum class Placement : uint32_t {
  kLeftTop,
  kCenterTop,
  kRightTop,
  kCenterRight,
  kRightBottom,
  kCenterBottom,
  kLeftBottom,
  kCenterLeft,
  kCenter,
  kCustom,
};

struct OemBadgingProtocol {
  static constexpr Guid kGuid = "170E13C0-BF1B-4218-871D-2ABDC6F887BC"_guid;

  // `instance` starts at 0 and is advanced by each call. The caller frees `*image`.
  Status(EFIAPI* GetImage)(OemBadgingProtocol* self, uint32_t* instance, uint32_t* format, uint8_t** image,
                           size_t* size, Placement* placement, size_t* x, size_t* y);
};

}  // namespace zorv::efi
