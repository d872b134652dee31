/*
 * Runs arbitrary bytes through the parsers of configuration strings and of NVAR images, and checks
 * the size or place of what they return.
 */
#include "engine/hii/config_strings.h"
#include "engine/nvar.h"
#include "tests/fuzz/harness.h"

namespace zorv::test {

FUZZ_TARGET(config_string) {
  const Text text = Widen(AsciiFromBytes(input));
  // Zero, one byte, eight bytes and a width that no integer type has.
  for (const size_t width : {0, 1, 8, 11}) {
    if (const Result<Buffer> value = engine::ParseConfigValue(text, width)) ASSERT(value->size() == width);
    if (const Result<Buffer> value = engine::ParseNameValueValue(text, u"ID", width)) ASSERT(value->size() == width);
    std::vector<uint8_t> variable(width);
    IgnoreError(engine::ApplyConfigBlocks(text, variable));
  }
}

FUZZ_TARGET(nvar_image) {
  if (const auto data = engine::FindNvarVariable(input, u"Setup", Guid{})) {
    // The result must be a view that lies wholly within the input.
    ASSERT(data->data() >= input.data() && data->data() + data->size() <= input.data() + input.size());
  }
}

}  // namespace zorv::test
