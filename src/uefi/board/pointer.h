// The board's pointer driver. The graphical setup draws the cursor itself and only asks for position and buttons.
// The overlay is handed a copy of this table, so a driver must not find its state through `self`.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/types.h"

namespace zorv::efi {

// Any other code presses nothing.
enum class PointerButton : uint32_t { kNone = 0, kRight = 1, kMiddle = 4, kLeft = 6, kWheelUp = 7, kWheelDown = 10 };

enum class PointerDisplayMode : uint32_t { kHidden = 0, kDrawnByCaller = 2 };

// The argument of Initialize for a graphical screen.
inline constexpr uint32_t kPointerGraphicsMode = 3;

struct PointerProtocol {
  static constexpr Guid kGuid = "C7A7030C-C3D8-45EE-BED9-5D9E76762953"_guid;

  void* reserved0;
  // Takes the next report from the device; position and button stay as they are until the next call.
  Status(EFIAPI* Poll)(PointerProtocol* self);
  Status(EFIAPI* SetArea)(PointerProtocol* self, uint32_t left, uint32_t top, uint32_t width, uint32_t height);
  Status(EFIAPI* Start)(PointerProtocol* self);
  Status(EFIAPI* Stop)(PointerProtocol* self);
  void* reserved5;
  Status(EFIAPI* GetPosition)(PointerProtocol* self, int32_t* x, int32_t* y, int32_t* z);
  void* reserved7;
  Status(EFIAPI* Initialize)(PointerProtocol* self, uint32_t mode);
  Status(EFIAPI* GetButton)(PointerProtocol* self, PointerButton* button);
  void* reserved10[2];
  Status(EFIAPI* Release)(PointerProtocol* self);
  void* reserved13[3];
  Status(EFIAPI* SetDisplayMode)(PointerProtocol* self, PointerDisplayMode mode);
  void* reserved17[2];
  // While true, slow periodic work is held back so that the pointer stays smooth.
  Boolean(EFIAPI* IsBusy)(PointerProtocol* self);
  // Once per pass of the main loop.
  Status(EFIAPI* Service)(PointerProtocol* self, void* device);
};

static_assert(offsetof(PointerProtocol, GetPosition) == 48);
static_assert(offsetof(PointerProtocol, GetButton) == 72);
static_assert(offsetof(PointerProtocol, Release) == 96);
static_assert(offsetof(PointerProtocol, SetDisplayMode) == 128);
static_assert(offsetof(PointerProtocol, Service) == 160);

}  // namespace zorv::efi
