// The board's on-screen input panel. It draws through, and reads the pointer from, the interfaces it is handed.
#pragma once

#include <cstddef>
#include <cstdint>

#include "uefi/types.h"

namespace zorv::efi {

struct GraphicsOutputProtocol;
struct PointerProtocol;

enum class OverlayInputMode : uint32_t { kNone = 0, kNumeric = 1, kText = 3 };

struct OverlayProtocol {
  static constexpr Guid kGuid = "96FD60F3-0BC8-4A11-84F1-2EB1CB5BA5A3"_guid;

  Status(EFIAPI* Start)(OverlayProtocol* self);
  void* reserved1[2];
  Status(EFIAPI* Show)(OverlayProtocol* self);
  Status(EFIAPI* Hide)(OverlayProtocol* self);
  void* reserved5[2];
  Status(EFIAPI* SetInputMode)(OverlayProtocol* self, OverlayInputMode mode);
  Status(EFIAPI* GetSize)(OverlayProtocol* self, uint32_t* width, uint32_t* height);
  Status(EFIAPI* SetPosition)(OverlayProtocol* self, uint32_t index, uint32_t top, uint32_t left);
  Status(EFIAPI* GetPosition)(OverlayProtocol* self, uint32_t index, uint32_t* top, uint32_t* left);
  // Null takes the pointer away.
  Status(EFIAPI* SetPointer)(OverlayProtocol* self, PointerProtocol* pointer);
  // The panel is shown.
  Boolean active;
  Status(EFIAPI* Release)(OverlayProtocol* self);
  // While redirected, a write to video without a buffer means "the panel is gone".
  Status(EFIAPI* SetDrawing)(OverlayProtocol* self, GraphicsOutputProtocol* drawing, Boolean redirected);
  void* reserved15;
  // Fills width x height Blt pixels.
  Status(EFIAPI* GetPixels)(OverlayProtocol* self, void* pixels);
};

static_assert(offsetof(OverlayProtocol, Show) == 24);
static_assert(offsetof(OverlayProtocol, SetInputMode) == 56);
static_assert(offsetof(OverlayProtocol, active) == 96);
static_assert(offsetof(OverlayProtocol, SetDrawing) == 112);
static_assert(offsetof(OverlayProtocol, GetPixels) == 128);

}  // namespace zorv::efi
