#include "post/boot/menu_entries.h"

#include "post/boot/legacy_order.h"

namespace zorv::post {
namespace {

size_t EntryCount(const BootOptionRecord& option) { return option.legacy() ? option.devices.size() : 1; }

std::vector<const BootOptionRecord*> OptionsIn(EntryOrder order) {
  LoadOptionList& list = BootOptions();
  std::vector<const BootOptionRecord*> options;
  const Order edited = order == EntryOrder::kEditedBootOrder ? list.EditedOrder() : Order{};
  // Each marker gives its place to the next option that the order leaves out.
  auto unlisted = list.options.begin();
  const auto takeUnlisted = [&]() -> const BootOptionRecord* {
    while (unlisted != list.options.end() && Contains(edited, unlisted->number)) ++unlisted;
    return unlisted == list.options.end() ? nullptr : &*unlisted++;
  };
  for (const uint16_t number : edited) {
    const BootOptionRecord* option = number == list.disabledMarker ? takeUnlisted() : list.Find(number);
    if (option) options.push_back(option);
  }
  while (const BootOptionRecord* option = takeUnlisted()) options.push_back(option);
  return options;
}

bool IsDeviceDisabled(const MenuEntry& entry, DisabledTest test) {
  const Order entries = EditedLegacyGroup(*entry.option).valueOr({}).entries;
  if (test == DisabledTest::kMembership) return !Contains(entries, entry.option->devices[entry.device].index);
  return entry.device < entries.size() && !LegacyDevOrderGroup::IsEnabled(entries[entry.device]);
}

}  // namespace

uint16_t CountBootMenuEntries() {
  size_t count = 0;
  for (const BootOptionRecord& option : BootOptions().options) count += EntryCount(option);
  return static_cast<uint16_t>(count);
}

std::optional<MenuEntry> FindBootMenuEntry(size_t index, EntryOrder order) {
  for (const BootOptionRecord* option : OptionsIn(order)) {
    if (index < EntryCount(*option)) return MenuEntry{option, index};
    index -= EntryCount(*option);
  }
  return std::nullopt;
}

std::optional<Text> GetBootMenuEntryName(size_t index, EntryOrder order) {
  const std::optional<MenuEntry> entry = FindBootMenuEntry(index, order);
  if (!entry || BootOptions().Conceals(*entry->option)) return std::nullopt;
  return entry->option->legacy() ? entry->option->devices[entry->device].name : entry->option->description;
}

bool IsBootMenuEntryDisabled(size_t index, EntryOrder order, DisabledTest test) {
  const std::optional<MenuEntry> entry = FindBootMenuEntry(index, order);
  if (!entry) return false;
  const BootOptionRecord& option = *entry->option;
  const bool enabled =
      test == DisabledTest::kMembership ? Contains(BootOptions().EditedOrder(), option.number) : option.active();
  return !enabled || (option.legacy() && IsDeviceDisabled(*entry, test));
}

}  // namespace zorv::post
