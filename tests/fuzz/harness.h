// The one fuzz harness. Each parser of outside bytes joins it with
//
//   FUZZ_TARGET(load_option) { IgnoreError(post::ParseLoadOption(input)); }
//
// and keeps seeds, and every input that ever found something, in tests/fuzz/corpus/load_option/. See tools/fuzz.
#pragma once

#include "base/bytes.h"

namespace zorv::test {

using FuzzFunction = void (*)(ByteSpan input);

bool RegisterFuzzTarget(const char* name, FuzzFunction function);

}  // namespace zorv::test

#define FUZZ_TARGET(name)                                                                                 \
  static void Fuzz_##name(::zorv::ByteSpan input);                                                        \
  [[maybe_unused]] static const bool kFuzz_##name = ::zorv::test::RegisterFuzzTarget(#name, Fuzz_##name); \
  static void Fuzz_##name(::zorv::ByteSpan input)
