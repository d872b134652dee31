// The variables that POST reads and an operating system can write.
#include "post/board/signature_lists.h"
#include "post/boot/hot_keys.h"
#include "post/boot/legacy_order.h"
#include "post/boot/path_names.h"
#include "tests/fuzz/harness.h"

namespace zorv::post {

FUZZ_TARGET(load_option) {
  if (const Result<BootOptionRecord> option = ParseLoadOption(input)) {
    option->legacyType();
    BootDevicePathToText(option->path);
  }
}

FUZZ_TARGET(key_option) { IgnoreError(ParseKeyOption(input)); }

FUZZ_TARGET(legacy_order) {
  const auto groups = ParseLegacyDevOrder(input);
  if (!groups) return;
  ByteWriter again;
  for (const LegacyDevOrderGroup& group : *groups) group.WriteTo(again);
  // A list that parses has to write back to exactly the input, so bytes that the parser dropped or
  // changed show up here.
  ASSERT(SameBytes(again.bytes(), input));
}

FUZZ_TARGET(signature_lists) {
  IgnoreError(ValidateSignatureList(input));
  for (const SignatureList& list : ParseSignatureLists(input).valueOr({})) {
    const ByteSpan key = list.FirstSignature();
    // The key is a view into the input and may not reach past its end; an empty one has no bytes
    // to place.
    ASSERT(key.empty() || key.data() + key.size() <= input.data() + input.size());
  }
}

}  // namespace zorv::post
