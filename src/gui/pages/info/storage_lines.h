// Finds out which drive is on which of the board's connectors.
#pragma once

#include <array>

#include "gui/pages/info/board_info.h"

namespace zorv::gui {

using StorageLines = std::array<Text, BoardInfoProviders::kStorageLineCount>;

// One line for each connector, with the model and capacity of its drive or "N/A".
StorageLines BuildStorageLines();

}  // namespace zorv::gui
