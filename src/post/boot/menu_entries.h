// The entries of a boot menu: one for each boot option, except that a legacy option has one for each of its devices.
#pragma once

#include "post/boot/load_option.h"

namespace zorv::post {

// A menu that names its entries in one order boots them by an index in the same order.
enum class EntryOrder { kList, kEditedBootOrder };

enum class DisabledTest {
  kMarker,      // The option is inactive, or the device's place in its group is marked as disabled.
  kMembership,  // The option or the device is missing from the order being edited.
};

struct MenuEntry {
  const BootOptionRecord* option;
  size_t device;  // The place in option->devices.
};

uint16_t CountBootMenuEntries();
std::optional<MenuEntry> FindBootMenuEntry(size_t index, EntryOrder order = EntryOrder::kList);

// Nothing for an index past the end, and for an option that is kept out of sight.
std::optional<Text> GetBootMenuEntryName(size_t index, EntryOrder order = EntryOrder::kList);
bool IsBootMenuEntryDisabled(size_t index, EntryOrder order = EntryOrder::kList,
                             DisabledTest test = DisabledTest::kMarker);

}  // namespace zorv::post
