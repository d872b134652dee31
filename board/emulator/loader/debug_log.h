// debug.log: the emulator copies into it whatever is written to one I/O port.
#pragma once

#include <string_view>

#include "uefi/status.h"

namespace zorv::board {

// Needs no service of the firmware, so it works in a crash too.
void WriteLog(std::string_view text);

// Sends the status codes and debug texts of all images started from now on to the log.
Status LogStatusCodes();

}  // namespace zorv::board
