// A variable store of a form set, as the form compiler describes it to the form set's driver.
#pragma once

#include <span>

#include "base/bytes.h"
#include "base/variables.h"
#include "uefi/ifr.h"

namespace zorv::board {

// What one question of a store lets its value be: within bounds and on a step, or one of its options.
struct StoreQuestion {
  enum Kind : uint8_t { kOneOf, kNumeric, kCheckBox };

  Kind kind;
  uint16_t offset;
  uint8_t width;  // In bytes, little-endian.
  bool isSigned;  // Two's complement.
  int64_t minimum, maximum;
  uint64_t step;  // 0 for any.
  std::span<const int64_t> options;
};

struct FormStore {
  VariableName variable;
  uint32_t attributes;
  ByteSpan defaults;  // The whole value, with the standard default of each of its questions.
  std::span<const StoreQuestion> questions;
};

}  // namespace zorv::board
