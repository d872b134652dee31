#include "sim/core/status_log.h"

#include <cstdio>
#include <cstdlib>

#include "base/protocols.h"
#include "sim/core/service.h"

namespace zorv::sim {

StatusLog::StatusLog() : protocol_{SERVICE(StatusLog, ReportStatusCode)} { IgnoreError(InstallProtocol(protocol_)); }

Status StatusLog::ReportStatusCode(uint32_t type, uint32_t value, uint32_t, const Guid*,
                                   const efi::StatusCodeData* data) {
  if (!data || data->type != efi::StatusCodeString::kType) {
    codes_.push_back({type, value});
    return Status::kSuccess;
  }
  const char* line = reinterpret_cast<const efi::StatusCodeString*>(data)->text;
  text_ += line;
  if (std::string_view{line}.starts_with("ASSERT") || std::getenv("ZORV_LOG")) std::fputs(line, stderr);
  return Status::kSuccess;
}

}  // namespace zorv::sim
