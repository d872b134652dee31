/*
 * Parses device paths and formats text from arbitrary bytes, and checks that copying a parsed path
 * keeps its nodes.
 */
#include "base/device_path.h"
#include "base/format.h"
#include "tests/fuzz/harness.h"

namespace zorv::test {

FUZZ_TARGET(device_path) {
  if (const Result<DevicePath> path = DevicePath::Parse(input)) {
    ASSERT(DevicePath::CopyOf(path->get()).Nodes() == path->Nodes());
  }
}

FUZZ_TARGET(format) { StripColorEscapes(Format(Widen(AsciiFromBytes(input)), -7, u"text", Guid{}, Status::kAborted)); }

}  // namespace zorv::test
