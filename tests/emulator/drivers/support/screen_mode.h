// Picks the screen mode as the graphical setup does.
#pragma once

#include "base/memory.h"
#include "base/protocols.h"
#include "uefi/graphics_output.h"

namespace zorv::test {

// Tries the modes from 0 upwards and sets the first that is 1024 pixels wide. The loop has no
// limit of its own: past the last mode QueryMode fails, and TRY returns that error.
inline Result<efi::GraphicsModeInfo> SetFirstWideMode() {
  constexpr uint32_t kWidth = 1024;
  auto* screen = LocateProtocol<efi::GraphicsOutputProtocol>();
  for (uint32_t mode = 0;; ++mode) {
    size_t size = 0;
    efi::GraphicsModeInfo* info = nullptr;
    TRY(screen->QueryMode(screen, mode, &size, &info));
    // QueryMode allocates the record anew for each mode, and the temporary owner frees it again.
    if (PoolPtr<efi::GraphicsModeInfo> { info } -> width != kWidth) continue;
    TRY(screen->SetMode(screen, mode));
    return *screen->mode->info;
  }
}

}  // namespace zorv::test
