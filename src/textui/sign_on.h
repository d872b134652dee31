// The title and version lines of the product, whose placeholders are filled in once per boot in every language.
#pragma once

#include "base/result.h"
#include "base/text.h"

namespace zorv::textui {

// Fills the version line's template with the board's version. When it fails, the driver's own version is used.
using VersionFormatter = Result<Text> (*)(TextView pattern);

void FormatVersionLine(VersionFormatter boardVersion);
// The version line and the title line.
void FormatSignOnStrings(VersionFormatter boardVersion);

}  // namespace zorv::textui
