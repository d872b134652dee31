/*
 * Puts arbitrary input into a list as its third choice and checks whatever two header parsers
 * accept from it.
 */
#include "base/assert.h"
#include "gui/controls/lists/option_header.h"
#include "tests/fuzz/harness.h"

namespace zorv::test {

FUZZ_TARGET(option_header) {
  const Text option = Widen(AsciiFromBytes(input));
  const gui::OptionListRecord list{{u"Off", u"On", option}};
  if (const auto colored = gui::ParseColorHeader(option)) ASSERT(option.find(colored->text) != Text::npos);
  // Off and On remain as choices, so the entry that carries the status must not count as one.
  if (const auto status = gui::ParseStatus(list)) ASSERT(gui::CountChoices(list) == 2 && status->text.size() <= 128);
}

}  // namespace zorv::test
