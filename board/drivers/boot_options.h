// The board's side of Boot#### and "BootOrder": it keeps an option for every drive that it finds.
#pragma once

#include <vector>

#include "base/device_path.h"

namespace zorv::board {

struct BootOption {
  uint16_t number;
  DevicePath path;
  // Made by the board for a drive, not by the user or an operating system.
  bool automatic;
  Text description;
};

// The well-formed options of "BootOrder", in that order.
std::vector<BootOption> ReadBootOptions();

Status RemoveBootOption(uint16_t number);

// Appends an option for each new file system and removes the automatic ones whose drive is gone. Every other option
// and the order of those that stay are left as they are. An option of a partition has the partition's node alone for
// its path, as an operating system's has, so that setup names it after the drive's port and model.
Status RefreshBootOptions();

}  // namespace zorv::board
