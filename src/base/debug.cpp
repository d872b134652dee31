#include "base/debug.h"

#include "base/protocols.h"
#include "uefi/status_code.h"

namespace zorv {
namespace {

Status Report(uint32_t type, uint32_t value, const efi::StatusCodeData* data) {
  auto* protocol = LocateProtocol<efi::StatusCodeProtocol>();
  return protocol ? protocol->ReportStatusCode(type, value, 0, nullptr, data) : Status::kNotFound;
}

}  // namespace

Status ReportStatusCode(uint32_t type, uint32_t value) { return Report(type, value, nullptr); }

void DebugPrintV(std::string_view format, std::initializer_list<FormatArgument> arguments) {
  using efi::StatusCodeData, efi::StatusCodeString;
  const std::string text = Narrow(FormatStringV(Widen(format), arguments));
  const StatusCodeString data{
      .header = {sizeof(StatusCodeData), sizeof(StatusCodeString) - sizeof(StatusCodeData), StatusCodeString::kType},
      .stringType = StatusCodeString::kAscii,
      .text = text.c_str(),
  };
  IgnoreError(Report(efi::kDebugCode, 0, &data.header));
}

void AssertionFailed(const char* condition, const char* file, int line) {
  // Printing allocates, and a failed allocation asserts.
  static bool reporting = false;
  if (!std::exchange(reporting, true)) DebugPrint("ASSERT %a:%d: %a\n", file, line, condition);
  __builtin_trap();
}

}  // namespace zorv
