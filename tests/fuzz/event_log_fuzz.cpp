#include "gui/pages/dialogs/change_log.h"
#include "tests/fuzz/harness.h"

namespace zorv::gui {

// The operating system can write "BiosEventLog".
FUZZ_TARGET(event_log) {
  size_t characters = 0;
  for (const Text& line : ParseEventLog(input)) characters += line.size();
  ASSERT(characters * sizeof(char16_t) <= input.size());
}

}  // namespace zorv::gui
