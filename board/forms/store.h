// A variable store of a form set, as the form compiler describes it to the form set's driver.
#pragma once

#include "base/bytes.h"
#include "base/variables.h"
#include "uefi/ifr.h"

namespace zorv::board {

struct FormStore {
  VariableName variable;
  uint32_t attributes;
  ByteSpan defaults;  // The whole value, with the standard default of each of its questions.
};

}  // namespace zorv::board
