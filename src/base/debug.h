// Reports to the platform's log, through the status-code service.
#pragma once

#include "base/format.h"

namespace zorv {

Status ReportStatusCode(uint32_t type, uint32_t value);

void DebugPrintV(std::string_view format, std::initializer_list<FormatArgument> arguments);

// Takes the conversions of Format. The text brings its own line end.
template <typename... Arguments>
void DebugPrint(std::string_view format, const Arguments&... arguments) {
  DebugPrintV(format, {arguments...});
}

}  // namespace zorv
