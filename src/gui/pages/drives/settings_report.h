// The current settings as a text file for people to read.
#pragma once

#include <cstdint>
#include <vector>

namespace zorv::gui {

// UTF-16 with a byte-order mark: the time, then a line "Prompt [Value]" for each setting. Empty when there is none.
std::vector<uint8_t> BuildSettingsReport();

}  // namespace zorv::gui
