// The ACPI table that describes the boot logo, so that the operating system can keep it on screen while it loads.
#pragma once

#include "base/memory.h"
#include "gfx/geometry.h"
#include "uefi/acpi_table.h"

namespace zorv::post {

struct InstalledBgrt {
  // Null while there is none. The POST add-on is given the addresses of these two.
  efi::BgrtTable* table = nullptr;
  size_t key = 0;

  efi::BgrtTable storage{};
  Buffer image;
};

InstalledBgrt& Bgrt();

// Publishes what that part of the screen shows now.
Status InstallBgrtTable(gfx::Rect logo);

// Marks the logo as no longer shown. Whoever draws over it calls this.
void InvalidateBgrt();
// Before a legacy boot, which has no use for it.
void RemoveBgrt();

}  // namespace zorv::post
