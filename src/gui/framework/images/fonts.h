// Setup's fonts: the one built into the driver and up to three from the firmware volumes, which supply the characters
// that it lacks.
#pragma once

#include <optional>

#include "gfx/font.h"
#include "uefi/guid.h"

namespace zorv::gui {

// The key of the heavier face, for titles and headings.
inline constexpr Guid kHeadingFont = "F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"_guid;

// Reads the fallback fonts at the start of a run. Missing ones are skipped.
void LoadFirmwareVolumeFonts();

// Frees every font and the glyph cache at the end of a run.
void ReleaseFonts();

// The font of `size` pixels, valid until ReleaseFonts. The key is the file name of a firmware-volume font, and an
// unknown key selects the first of them; without a key, or without such fonts, it is the built-in one.
gfx::Font& GetFont(int size, const std::optional<Guid>& key = std::nullopt);

}  // namespace zorv::gui
