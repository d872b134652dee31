// The boot and the driver options. Their order has three forms: list order, in which the variables were found and
// which the menus use; the stored order of "BootOrder"; and its edit copy, where a marker stands for a disabled option.
#pragma once

#include <algorithm>
#include <concepts>

#include "base/variables.h"
#include "engine/ids.h"
#include "post/boot/load_option.h"

namespace zorv::post {

inline constexpr VariableName kBootOrderVariable{u"BootOrder", efi::kGlobalVariableGuid};
inline constexpr VariableName kDriverOrderVariable{u"DriverOrder", efi::kGlobalVariableGuid};
inline constexpr VariableName kBootCurrentVariable{u"BootCurrent", efi::kGlobalVariableGuid};
inline constexpr VariableName kBootNowCountVariable{u"BootNowCount", "052E6EB0-F240-42C5-8309-45874545C6B4"_guid};

// Option numbers, or the BBS indexes of a legacy group.
using Order = std::vector<uint16_t>;

Order ParseOrder(ByteSpan value);

inline bool Contains(const Order& order, uint16_t entry) {
  return std::find(order.begin(), order.end(), entry) != order.end();
}

// Moves the entries that match behind the others, which keep their order.
void MoveLast(Order& order, std::predicate<uint16_t> auto matches) {
  for (auto entry = order.begin(); entry != order.end(); ++entry) {
    const auto other = std::find_if_not(entry, order.end(), matches);
    if (other == order.end()) return;
    std::iter_swap(entry, other);
  }
}

// Puts a count where the forms can read it.
void PublishCount(const VariableName& variable, size_t count);

struct DeletedOption {
  size_t position;  // In the list as it was at that moment.
  BootOptionRecord record;
};

struct LoadOptionList {
  const char16_t* prefix;
  VariableName orderVariable;
  engine::VariableIndex orderSlot;
  // Keeps options with the hidden attribute out of setup and at the end of the order. A build setting.
  bool hidesHidden;

  std::vector<BootOptionRecord> options{};
  // Removed in setup and not yet saved: their variables still exist.
  std::vector<DeletedOption> deleted{};
  // Stands for "Disabled" in an edit copy. No option has this number.
  uint16_t disabledMarker = 0xFFFF;

  // Valid until an option is deleted or restored.
  BootOptionRecord* Find(uint16_t number);
  bool Conceals(const BootOptionRecord& option) const { return hidesHidden && option.hidden(); }
  bool Conceals(uint16_t number);
  // "Boot0001", under the global GUID.
  Text VariableNameOf(uint16_t number) const;
  Result<Buffer> ReadVariableOf(uint16_t number) const;

  // Both are empty when there is none.
  Order StoredOrder() const;
  Order EditedOrder() const;

  // For a discard: takes back every deletion.
  void RestoreDeleted();
};

LoadOptionList& BootOptions();
LoadOptionList& DriverOptions();

inline BootOptionRecord* FindBootOption(uint16_t number) { return BootOptions().Find(number); }
inline BootOptionRecord* FindDriverOption(uint16_t number) { return DriverOptions().Find(number); }

// Reads both lists and the hot keys from the variables, and brings the stored orders into line with them. A silent
// boot reads only the first option of "BootOrder" and writes nothing.
Status BuildBootOptionList();

// The description or, for a legacy option, the name of the device that is first in its group now.
Text GetBootOptionName(const BootOptionRecord& option);

}  // namespace zorv::post
