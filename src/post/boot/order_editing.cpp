#include "post/boot/order_editing.h"

#include "base/protocols.h"
#include "base/singleton.h"
#include "engine/post_screen_client.h"
#include "engine/variables/cache.h"
#include "post/boot/legacy_order.h"
#include "post/boot/menu_entries.h"

namespace zorv::post {
namespace {

// By number, because deleting an option moves the records.
struct LegacySelection {
  std::optional<uint16_t> option;
};

// Enabled entries stay ahead of the markers.
void Reorder(std::span<uint16_t> order, size_t place, uint16_t chosen, uint16_t marker) {
  const auto target = order.begin() + static_cast<ptrdiff_t>(place);
  if (*target == chosen) return;
  const auto source = std::find(order.begin(), order.end(), chosen);

  if (chosen == marker) {
    *target = marker;
    std::rotate(target, target + 1, order.end());
  } else if (*target != marker) {
    if (source != order.end()) *source = *target;
    *target = chosen;
  } else if (source == order.end()) {
    *std::find(order.begin(), order.end(), marker) = chosen;
  } else {
    std::rotate(source, source + 1, std::find(source, order.end(), marker));
  }
}

Result<Buffer> ReorderOptions(LoadOptionList& list, size_t offset, uint16_t chosen) {
  Order order = list.EditedOrder();
  const size_t place = offset / sizeof(uint16_t);
  if (place >= order.size()) return Status::kInvalidParameter;
  // Options that are kept out of sight hold on to their places at the end.
  const auto end = std::find_if(order.begin() + static_cast<ptrdiff_t>(place) + 1, order.end(),
                                [&list](uint16_t number) { return list.Conceals(number); });
  Reorder({order.begin(), end}, place, chosen, list.disabledMarker);
  return Buffer::CopyOf(ElementBytes(order));
}

struct PlaceInGroup {
  LegacyDevOrderGroup group;
  size_t entriesOffset;
  size_t place;
};

Result<PlaceInGroup> FindInCurrentGroup(size_t offset) {
  const BootOptionRecord* option = CurrentLegacyGroup();
  if (!option) return Status::kNotFound;
  PlaceInGroup found{TRY(EditedLegacyGroup(*option)), option->groupOffset + LegacyDevOrderGroup::kHeaderSize, 0};
  found.place = (offset - found.entriesOffset) / sizeof(uint16_t);
  if (offset < found.entriesOffset || found.place >= found.group.entries.size()) return Status::kInvalidParameter;
  return found;
}

Status RemoveOption(LoadOptionList& list, uint16_t number) {
  BootOptionRecord* option = list.Find(number);
  Order order = list.EditedOrder();
  if (!LocateProtocol<efi::PostScreenProtocol>() || !option || order.empty()) return Status::kNotFound;
  if (option->legacy()) return Status::kUnsupported;

  // A disabled option is in the order only as a marker.
  const uint16_t entry = Contains(order, number) ? number : list.disabledMarker;
  if (const auto place = std::find(order.begin(), order.end(), entry); place != order.end()) order.erase(place);
  MoveLast(order, [&list](uint16_t other) { return list.Conceals(other); });
  TRY(engine::EditCache().Assign(list.orderSlot, ElementBytes(order)));

  const ptrdiff_t position = option - list.options.data();
  list.deleted.push_back({static_cast<size_t>(position), std::move(*option)});
  list.options.erase(list.options.begin() + position);
  return Status::kSuccess;
}

Status WriteCount(engine::VariableIndex slot, size_t count) {
  return engine::WriteEditNumber(slot, 0, static_cast<uint16_t>(count));
}

Status ReportDeletion(const Text& message) { return engine::ShowMessageBox(u"SUCCESS", message).status(); }

}  // namespace

Result<Buffer> ReorderBootOrderOnChange(size_t offset, uint16_t entry) {
  return ReorderOptions(BootOptions(), offset, entry);
}

Result<Buffer> ReorderDriverOrderOnChange(size_t offset, uint16_t entry) {
  return ReorderOptions(DriverOptions(), offset, entry);
}

Result<Buffer> ReorderLegacyDevOrderOnChange(size_t offset, uint16_t entry) {
  PlaceInGroup found = TRY(FindInCurrentGroup(offset));
  Reorder(found.group.entries, found.place, entry, BootOptions().disabledMarker);
  Buffer value = TRY(engine::GetEditVariableCopy(engine::slot::kLegacyDevOrder));
  CopyBytes(Clip(value.span(), found.entriesOffset), ElementBytes(found.group.entries));
  return value;
}

BootOptionRecord* FindLegacyBootOption(size_t n) {
  for (BootOptionRecord& option : BootOptions().options) {
    // One without devices has no group, and is not among those that "LegacyDev" counts.
    if (!option.devices.empty() && !BootOptions().Conceals(option) && n-- == 0) return &option;
  }
  return nullptr;
}

void SelectLegacyBootOption(size_t n) {
  const BootOptionRecord* option = FindLegacyBootOption(n);
  if (!option) return;
  Singleton<LegacySelection>().option = option->number;
  IgnoreError(WriteCount(engine::slot::kLegacyDeviceCount, option->devices.size()));
}

BootOptionRecord* CurrentLegacyGroup() {
  const std::optional<uint16_t> number = Singleton<LegacySelection>().option;
  return number ? FindBootOption(*number) : nullptr;
}

std::optional<uint16_t> GetNeighbourLegacyOrderEntry(size_t offset, Neighbour neighbour) {
  const Result<PlaceInGroup> found = FindInCurrentGroup(offset);
  if (!found) return std::nullopt;
  const Order& entries = found->group.entries;
  const auto enabled = [&entries](size_t place) {
    return place < entries.size() && LegacyDevOrderGroup::IsEnabled(entries[place]);
  };
  const size_t beside = neighbour == Neighbour::kPrevious ? found->place - 1 : found->place + 1;
  return entries[enabled(found->place) && enabled(beside) ? beside : found->place];
}

Status DeleteBootOption(uint16_t number) {
  TRY(RemoveOption(BootOptions(), number));
  IgnoreError(WriteCount(engine::slot::kBootOptionCount, BootOptions().options.size()));
  TRY(WriteCount(engine::slot::kBootMenuEntryCount, CountBootMenuEntries()));
  return ReportDeletion(u"Boot Option Deleted Successfully");
}

Status DeleteDriverOption(uint16_t number) {
  TRY(RemoveOption(DriverOptions(), number));
  TRY(WriteCount(engine::slot::kDriverOptionCount, DriverOptions().options.size()));
  return ReportDeletion(u"Driver Deleted Successfully");
}

}  // namespace zorv::post
