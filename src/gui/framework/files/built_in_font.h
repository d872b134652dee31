// The font file inside the driver. The build generates the definition from resources/fonts.
#pragma once

#include "base/bytes.h"

namespace zorv::gui {

ByteSpan BuiltInFont();

}  // namespace zorv::gui
