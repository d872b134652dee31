// The stock video driver says nothing of the display, so the board describes one: a 1920 x 1080 panel.
#pragma once

#include "uefi/types.h"

namespace zorv::board {

// Installs EDID Active on the video device.
Status DescribePanel();

}  // namespace zorv::board
