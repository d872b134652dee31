// Finds the numbered variables of the boot manager: Boot####, Driver#### and Key####.
#pragma once

#include <vector>

#include "base/result.h"
#include "base/text.h"

namespace zorv::post {

struct OptionVariable {
  Text name;
  uint16_t number;
};

struct OptionVariables {
  std::vector<OptionVariable> variables;
  // After an error there may be more that were not found.
  Status status = Status::kSuccess;
};

// Those of the global GUID whose name is the prefix and four hexadecimal digits, in either case, in the order of the
// variable store.
OptionVariables FindOptionVariables(TextView prefix);

}  // namespace zorv::post
