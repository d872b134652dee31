// Turns a processor exception, and so also a failed assertion, into a call stack in debug.log. Each line names an
// image and an offset into it, which tools/locate-crash turns into file and line.
#pragma once

#include "uefi/status.h"

namespace zorv::board {

Status ReportCrashes();

}  // namespace zorv::board
