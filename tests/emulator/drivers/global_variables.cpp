// Reports the global variables that the stock firmware would keep for itself, and then changes them.
#include "base/variables.h"
#include "tests/emulator/drivers/support/test_driver.h"

namespace zorv::test {

Status RunTestDriver() {
  constexpr VariableName kLanguage{u"PlatformLang", efi::kGlobalVariableGuid};
  constexpr VariableName kLanguages{u"PlatformLangCodes", efi::kGlobalVariableGuid};
  constexpr VariableName kTimeout{u"Timeout", efi::kGlobalVariableGuid};
  constexpr VariableName kIndications{u"OsIndicationsSupported", efi::kGlobalVariableGuid};

  // Kept as a Result instead of going through TRY, because a missing time-out is an answer to
  // report. A missing language variable ends the driver with its error.
  const Result<uint16_t> timeout = GetVariableAs<uint16_t>(kTimeout);
  DebugPrint("found %a, %s, among %a\n", AsciiFromBytes(TRY(GetVariableAlloc(kLanguage))),
             timeout ? Format(u"%d s", *timeout) : u"no time-out", AsciiFromBytes(TRY(GetVariableAlloc(kLanguages))));

  // The changes come after the report, which thus shows what the firmware itself had set.
  TRY(SetVariable(kLanguage, efi::kVariableNvBsRt, BytesOf("ko-KR")));
  TRY(SetVariable(kTimeout, efi::kVariableNvBsRt, BytesOf(uint16_t{7})));
  TRY(SetVariable(kIndications, efi::kVariableBsRt, BytesOf(uint64_t{3})));
  // Read back because a firmware may accept the write and still keep its own value.
  return TRY(GetVariableAs<uint64_t>(kIndications)) == 3 ? Status::kSuccess : Status::kWriteProtected;
}

}  // namespace zorv::test
