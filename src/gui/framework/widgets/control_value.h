// What the node tree gives a control: its value, how to read it, and the options or limits that go with it.
#pragma once

#include <cstdint>
#include <optional>
#include <variant>
#include <vector>

#include "base/text.h"
#include "uefi/types.h"

namespace zorv::gui {

enum class ValueTypeCode : uint8_t {
  kNone = 0,
  kUint8 = 101,
  kUint16 = 102,
  kUint32 = 103,
  kUint64 = 104,
  kString = 105,
  kOption = 106,
  kBoolean = 107,
  kDate = 108,
  kTime = 109,
  kInt8 = 110,
  kInt16 = 111,
  kInt32 = 112,
  kInt64 = 113,
  kPassword = 114,
  kPlainText = 115,
  kShortTime = 116,
};

enum class DisplayBase : uint8_t { kSignedDecimal = 0, kUnsignedDecimal = 16, kHexadecimal = 32 };

// The ids of a drag list's items, in the order they are shown.
using IdList = std::vector<uint16_t>;

struct ProgressValue {
  uint32_t value = 0;
  uint32_t maximum = 0;

  bool operator==(const ProgressValue&) const = default;
};

// A uint64_t is a number as stored (the value type gives its width and sign), an option's index or a check box's state.
using ValueData = std::variant<std::monostate, uint64_t, Text, efi::Time, IdList, ProgressValue>;

struct OptionListRecord {
  // An option whose string is missing has no text.
  std::vector<std::optional<Text>> options;
  // Shown by a closed drop-down in place of the current option.
  std::optional<Text> overrideText = {};

  bool operator==(const OptionListRecord&) const = default;
};

struct StringRangeRecord {
  uint16_t minimumLength = 0;
  uint16_t maximumLength = 0;

  bool operator==(const StringRangeRecord&) const = default;
};

// The bounds are as stored, like the value: the control's value type gives their width and sign.
struct NumericRangeRecord {
  uint64_t minimum = 0;
  uint64_t maximum = 0;
  uint64_t step = 0;
  DisplayBase base = DisplayBase::kSignedDecimal;

  bool operator==(const NumericRangeRecord&) const = default;
};

using ControlResource = std::variant<std::monostate, OptionListRecord, StringRangeRecord, NumericRangeRecord>;

}  // namespace zorv::gui
