#include "post/boot/order_store.h"

#include <algorithm>

#include "base/event.h"
#include "engine/variables/cache.h"
#include "engine/variables/save.h"
#include "post/boot/bbs_table.h"
#include "post/boot/boot_options.h"
#include "post/boot/legacy_order.h"
#include "post/boot/order_editing.h"
#include "post/boot/order_questions.h"

namespace zorv::post {
namespace {

namespace slot = engine::slot;

LoadOptionList& ListOf(engine::VariableIndex order) {
  return order == slot::kDriverOrder ? DriverOptions() : BootOptions();
}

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

// Turns the edit copy of the boot or driver order into attributes, a stored order and deleted variables.
class OptionOrderSave {
 public:
  explicit OptionOrderSave(LoadOptionList& list) : list_{list} {}

  Status Run() {
    // Without the list, or without an order, there is no telling which options the user wants.
    if (list_.deleted.empty() && (list_.options.empty() || edited_.empty())) return Status::kSuccess;

    for (BootOptionRecord& option : list_.options) Note(WriteAttributes(option));
    const Order order = WithoutMarkers();
    if (list_.orderSlot == slot::kBootOrder && order != stored_) EfiLibNamedEventSignal(engine::kOrderChangedEvent);
    // An order that could not be replaced still names the deleted options.
    if (!Note(SetVariable(list_.orderVariable, efi::kVariableNvBsRt, ElementBytes(order)))) return firstFailure_;
    std::erase_if(list_.deleted, [this](const DeletedOption& option) {
      return Note(DeleteVariable({list_.VariableNameOf(option.record.number).c_str(), efi::kGlobalVariableGuid}));
    });
    return firstFailure_;
  }

 private:
  // Says whether the step has had its effect. What is not there need not be written or deleted.
  bool Note(Status status) {
    if (!IsError(status) || status == Status::kNotFound) return true;
    if (!IsError(firstFailure_)) firstFailure_ = status;
    return false;
  }

  bool IsEnabledByUser(const BootOptionRecord& option) const {
    return !option.hidden() && Contains(edited_, option.number);
  }

  bool IsLeftOut(const BootOptionRecord& option) const { return !option.hidden() && !Contains(edited_, option.number); }

  // A legacy option whose devices are absent today is left out too, but never had a place in the order: given a
  // marker's place, it would push out the option that the user disabled there, and that option's devices.
  bool IsDisabledByUser(const BootOptionRecord& option) const {
    return IsLeftOut(option) && (!option.legacy() || Contains(stored_, option.number));
  }

  // The record changes only with its variable, so that a discard after a failure shows the truth.
  Status WriteAttributes(BootOptionRecord& option) const {
    uint32_t attributes = option.attributes;
    if (IsEnabledByUser(option)) attributes |= BootOptionRecord::kActive;
    if (IsLeftOut(option)) attributes &= ~BootOptionRecord::kActive;

    Result<Buffer> variable = list_.ReadVariableOf(option.number);
    if (!variable) return attributes == option.attributes ? Status::kSuccess : variable.status();
    CopyBytes(*variable, BytesOf(attributes));
    TRY(SetVariable({list_.VariableNameOf(option.number).c_str(), efi::kGlobalVariableGuid}, efi::kVariableNvBsRt,
                    *variable));
    option.attributes = attributes;
    return Status::kSuccess;
  }

  // The list may lack an option that exists: one added since POST, or one that a failed search did not reach.
  bool KeepsItsPlace(uint16_t number) const {
    const auto isThis = [number](const DeletedOption& option) { return option.record.number == number; };
    return list_.Find(number) || (Contains(stored_, number) && std::ranges::none_of(list_.deleted, isThis));
  }

  // Each marker gives its place to the next disabled option.
  Order WithoutMarkers() const {
    Order order;
    auto disabled = list_.options.begin();
    for (const uint16_t entry : edited_) {
      if (entry != list_.disabledMarker) {
        if (KeepsItsPlace(entry)) order.push_back(entry);
        continue;
      }
      disabled = std::find_if(disabled, list_.options.end(),
                              [this](const BootOptionRecord& option) { return IsDisabledByUser(option); });
      if (disabled != list_.options.end()) order.push_back(disabled++->number);
    }
    return order;
  }

  LoadOptionList& list_;
  const Order edited_ = list_.EditedOrder();
  const Order stored_ = list_.StoredOrder();
  Status firstFailure_ = Status::kSuccess;
};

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
    if (!option->devices.empty()) values.Append(*option, TRY(EditedLegacyGroup(*option)), *table);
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
  return order == slot::kLegacyDevOrder ? SaveBootOrders() : OptionOrderSave{ListOf(order)}.Run();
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

Status OrderStore::SortLegacyDevOrderByBootOrder(ByteSpan defaults, Buffer& sorted) {
  return post::SortLegacyDevOrderByBootOrder(defaults, sorted);
}

std::vector<engine::Option> OrderStore::DeletableOptions(const engine::ControlRecord& question) {
  return post::DeletableOptions(question);
}

std::optional<uint16_t> OrderStore::CurrentLegacyDeviceCount() {
  const BootOptionRecord* group = CurrentLegacyGroup();
  return group ? std::optional{static_cast<uint16_t>(group->devices.size())} : std::nullopt;
}

}  // namespace zorv::post
