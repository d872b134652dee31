// Crashes in the way that the variable "Crash" asks for: 'a' fails an assertion, anything else touches a wild address.
#include "base/variables.h"
#include "tests/emulator/drivers/support/test_driver.h"

namespace zorv::test {

Status RunTestDriver() {
  const char how = TRY(GetVariableAs<char>({u"Crash", "0C7D1E52-94B3-4F68-A1D0-6E2B85F9C347"_guid}));
  ASSERT(how != 'a');
  *reinterpret_cast<volatile uint8_t*>(0x7000'0000'0000) = 1;
  return Status::kSuccess;
}

}  // namespace zorv::test
