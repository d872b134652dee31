#include "gui/controls/entry/number_range.h"

#include <algorithm>

#include "gui/framework/widgets/value_text.h"

namespace zorv::gui {

NumberRange::NumberRange(const NumericRangeRecord& record, ValueTypeCode type)
    : signBit_(IsSignedType(type) ? uint64_t{1} << 63 : 0),
      lowestRank_(Rank(ReadValueByType(record.minimum, type))),
      highestRank_(Rank(ReadValueByType(record.maximum, type))),
      step_(record.step),
      maximumLength_(std::max(CountValueDigits(record.minimum, record.base, type),
                              CountValueDigits(record.maximum, record.base, type))) {}

bool NumberRange::Contains(uint64_t number) const {
  return Rank(number) >= lowestRank_ && Rank(number) <= highestRank_;
}

uint64_t NumberRange::RoundDown(uint64_t number) const {
  return step_ == 0 ? number : number - (Rank(number) - lowestRank_) % step_;
}

uint64_t NumberRange::StepUp(uint64_t number) const {
  return Rank(number) <= highestRank_ && highestRank_ - Rank(number) >= step_ ? number + step_ : number;
}

uint64_t NumberRange::StepDown(uint64_t number) const {
  return Rank(number) >= lowestRank_ && Rank(number) - lowestRank_ >= step_ ? number - step_ : number;
}

}  // namespace zorv::gui
