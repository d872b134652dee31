// The arithmetic of a numeric question's limits, exact over the whole signed and unsigned 64-bit range.
#pragma once

#include <cstddef>

#include "gui/framework/widgets/control_value.h"

namespace zorv::gui {

// Numbers are 64 bits wide here, signed ones sign-extended.
class NumberRange {
 public:
  NumberRange(const NumericRangeRecord& record, ValueTypeCode type);

  // The length of the longer bound's text.
  size_t maximumLength() const { return maximumLength_; }

  bool Contains(uint64_t number) const;
  // Onto the grid of steps that starts at the minimum. The number must be in the range.
  uint64_t RoundDown(uint64_t number) const;
  // The same number when the step would pass the bound.
  uint64_t StepUp(uint64_t number) const;
  uint64_t StepDown(uint64_t number) const;

 private:
  // Flipping the sign bit orders signed numbers as unsigned ones and keeps their distances.
  uint64_t Rank(uint64_t number) const { return number ^ signBit_; }

  uint64_t signBit_;
  uint64_t lowestRank_;
  uint64_t highestRank_;
  uint64_t step_;
  size_t maximumLength_;
};

}  // namespace zorv::gui
