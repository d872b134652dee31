// The text console's glyphs beyond Latin, without which POST could not speak Russian, Chinese, Japanese or Korean.
#pragma once

#include "base/result.h"

namespace zorv::board {

Status StartConsoleFont();

}  // namespace zorv::board
