#include "post/boot/order_store.h"

#include <algorithm>

#include "base/event.h"
#include "engine/variables/cache.h"
#include "engine/variables/save.h"
#include "post/boot/bbs_table.h"
#include "post/boot/boot_options.h"
#include "post/boot/legacy_order.h"
#include "post/boot/order_editing.h"

namespace zorv::post {
namespace {

namespace slot = engine::slot;

LoadOptionList& ListOf(engine::VariableIndex order) {
  return order == slot::kDriverOrder ? DriverOptions() : BootOptions();
}

bool Contains(const Order& order, uint16_t entry) { return std::ranges::find(order, entry) != order.end(); }

bool IsDisabled(const BootOptionRecord& option) { return !option.active() && !option.hidden(); }

void MarkDisabledOptions(LoadOptionList& list, MutableByteSpan value) {
  Order order = ParseOrder(value);
  for (uint16_t& entry : order) {
    if (const BootOptionRecord* option = list.Find(entry); option && IsDisabled(*option)) entry = list.disabledMarker;
  }
  CopyBytes(value, ElementBytes(order));
}

void MarkDisabledDevices(MutableByteSpan value) {
  for (size_t offset = 0; offset < value.size();) {
    Result<LegacyDevOrderGroup> group = ReadLegacyGroup(value, offset);
    if (!group) return;
    std::ranges::replace_if(group->entries, std::not_fn(LegacyDevOrderGroup::IsEnabled), BootOptions().disabledMarker);
    CopyBytes(Clip(value, offset + LegacyDevOrderGroup::kHeaderSize), ElementBytes(group->entries));
    offset += group->size();
  }
}

// An option whose variable cannot be read is left alone.
Status WriteAttributes(const LoadOptionList& list, const BootOptionRecord& option) {
  Result<Buffer> variable = list.ReadVariableOf(option.number);
  if (!variable) return Status::kSuccess;
  CopyBytes(*variable, BytesOf(option.attributes));
  return SetVariable({list.VariableNameOf(option.number).c_str(), efi::kGlobalVariableGuid}, efi::kVariableNvBsRt,
                     *variable);
}

// Each marker gives its place to the next disabled option; what is no option's number is dropped.
Order WithoutMarkers(LoadOptionList& list, const Order& edited) {
  Order order;
  auto disabled = list.options.begin();
  for (const uint16_t entry : edited) {
    if (entry != list.disabledMarker) {
      if (list.Find(entry)) order.push_back(entry);
      continue;
    }
    disabled = std::find_if(disabled, list.options.end(), IsDisabled);
    if (disabled != list.options.end()) order.push_back(disabled++->number);
  }
  return order;
}

Status SaveOptionOrder(LoadOptionList& list) {
  // Until the end of POST the list is not built, and says nothing about which options exist.
  if (list.options.empty() && list.deleted.empty()) return Status::kSuccess;
  Status result = Status::kSuccess;
  const auto note = [&](Status status) {
    if (!IsError(result) && status != Status::kNotFound) result = status;
    return !IsError(status) || status == Status::kNotFound;
  };

  const Order edited = list.EditedOrder();
  for (BootOptionRecord& option : list.options) {
    if (!option.hidden()) option.attributes &= ~BootOptionRecord::kActive;
    if (Contains(edited, option.number)) option.attributes |= BootOptionRecord::kActive;
    note(WriteAttributes(list, option));
  }
  const Order order = WithoutMarkers(list, edited);
  if (list.orderSlot == slot::kBootOrder && order != list.StoredOrder()) {
    EfiLibNamedEventSignal(engine::kOrderChangedEvent);
  }
  // An order that could not be replaced still names the deleted options.
  if (!note(SetVariable(list.orderVariable, efi::kVariableNvBsRt, ElementBytes(order)))) return result;
  std::erase_if(list.deleted, [&](const DeletedOption& option) {
    return note(DeleteVariable({list.VariableNameOf(option.record.number).c_str(), efi::kGlobalVariableGuid}));
  });
  return result;
}

// The three values that a save of the legacy order makes from its edit copy.
struct LegacyOrderValues {
  ByteWriter stored;
  ByteWriter edited;
  ByteWriter disabledDevices;
  std::vector<std::pair<BootOptionRecord*, size_t>> groupOffsets;

  void Append(BootOptionRecord& option, LegacyDevOrderGroup group, const BbsTable& table) {
    groupOffsets.emplace_back(&option, edited.size());
    group.WriteTo(edited);
    const Order enabled = group.entries;
    for (const LegacyDeviceEntry& device : option.devices) {
      const auto marker = std::ranges::find(group.entries, BootOptions().disabledMarker);
      if (Contains(enabled, device.index) || marker == group.entries.end()) continue;
      *marker = device.index | LegacyDevOrderGroup::kDisabledMark;
      if (const Handle handle = table.DeviceHandle(device.index)) disabledDevices.Bytes(DevicePath::Of(handle).bytes());
    }
    group.WriteTo(stored);
  }
};

// The groups follow their options' places in "BootOrder", which a save has just written.
Status SaveBootOrders() {
  const Result<BbsTable> table = BbsTable::Get();
  if (!table || BootOptions().options.empty() || engine::EditCache()[slot::kLegacyDevOrder].empty()) {
    return Status::kSuccess;
  }
  LegacyOrderValues values;
  for (const uint16_t number : BootOptions().StoredOrder()) {
    BootOptionRecord* option = FindBootOption(number);
    if (!option) return Status::kNotFound;
    if (option->legacy()) values.Append(*option, TRY(EditedLegacyGroup(*option)), *table);
  }
  if (values.groupOffsets.empty()) return Status::kSuccess;

  uint32_t attributes = efi::kVariableNvBsRt;
  const Buffer before = GetVariableAlloc(kLegacyDevOrderVariable, &attributes).valueOr({});
  if (!SameBytes(before, values.stored.bytes())) EfiLibNamedEventSignal(engine::kOrderChangedEvent);
  TRY(SetVariable(kLegacyDevOrderVariable, attributes ? attributes : efi::kVariableNvBsRt, values.stored.bytes()));
  TRY(engine::EditCache().Assign(slot::kLegacyDevOrder, values.edited.bytes()));
  for (const auto& [option, offset] : values.groupOffsets) option->groupOffset = offset;

  const Status status = SetVariable(kDisabledDevsVariable, efi::kVariableNvBs, values.disabledDevices.bytes());
  return status == Status::kNotFound ? Status::kSuccess : status;
}

bool StartsWithUsbDevice(const LegacyDevOrderGroup& group, const BbsTable& table) {
  const Handle device = group.entries.empty() ? nullptr : table.DeviceHandle(group.IndexOf(group.entries.front()));
  if (!device) return false;
  const DevicePath path = DevicePath::Of(device);
  return path.Find(efi::NodeKind::kUsb) || path.Find(efi::NodeKind::kUsbClass) || path.Find(efi::NodeKind::kUsbWwid);
}

// There can be two groups of hard disks: the internal and the USB ones.
bool IsSameGroup(const LegacyDevOrderGroup& a, const LegacyDevOrderGroup& b, const BbsTable& table) {
  return a.type == b.type && (a.type != ToUnderlying(efi::BbsDeviceType::kHardDisk) ||
                              StartsWithUsbDevice(a, table) == StartsWithUsbDevice(b, table));
}

}  // namespace

void OrderStore::MarkDisabledEntries(engine::VariableIndex order, MutableByteSpan value) {
  if (order == slot::kLegacyDevOrder) return MarkDisabledDevices(value);
  MarkDisabledOptions(ListOf(order), value);
}

Result<Buffer> OrderStore::ReorderOnChange(engine::VariableIndex order, size_t offset, uint16_t entry) {
  if (order == slot::kLegacyDevOrder) return ReorderLegacyDevOrderOnChange(offset, entry);
  return order == slot::kBootOrder ? ReorderBootOrderOnChange(offset, entry)
                                   : ReorderDriverOrderOnChange(offset, entry);
}

Status OrderStore::Save(engine::VariableIndex order) {
  return order == slot::kLegacyDevOrder ? SaveBootOrders() : SaveOptionOrder(ListOf(order));
}

void OrderStore::RestoreDeletedOptions() {
  BootOptions().RestoreDeleted();
  DriverOptions().RestoreDeleted();
}

Result<Buffer> OrderStore::OrderDefaultLegacyDevOrder(ByteSpan defaults) {
  const BbsTable table = TRY(BbsTable::Get());
  Buffer current = TRY(GetVariableAlloc(kLegacyDevOrderVariable));
  if (current.size() != defaults.size()) return Status::kBadBufferSize;
  const std::vector<LegacyDevOrderGroup> defaultGroups = TRY(ParseLegacyDevOrder(defaults));
  ByteWriter ordered;
  for (const LegacyDevOrderGroup& group : TRY(ParseLegacyDevOrder(current))) {
    const auto match = std::ranges::find_if(
        defaultGroups, [&](const LegacyDevOrderGroup& candidate) { return IsSameGroup(group, candidate, table); });
    if (match != defaultGroups.end()) match->WriteTo(ordered);
  }
  if (ordered.size() == current.size()) CopyBytes(current, ordered.bytes());
  return current;
}

Result<Buffer> OrderStore::SortLegacyDevOrderByBootOrder(ByteSpan defaults) {
  return post::SortLegacyDevOrderByBootOrder(defaults);
}

std::optional<uint16_t> OrderStore::CurrentLegacyDeviceCount() {
  const BootOptionRecord* group = CurrentLegacyGroup();
  return group ? std::optional{static_cast<uint16_t>(group->devices.size())} : std::nullopt;
}

}  // namespace zorv::post
