#include "post/boot/legacy_order.h"

#include "base/byte_reader.h"
#include "base/event.h"
#include "engine/variables/cache.h"
#include "engine/variables/save.h"
#include "post/boot/legacy_devices.h"

namespace zorv::post {
namespace {

using Group = LegacyDevOrderGroup;

constexpr VariableName kGroupCountVariable{u"LegacyDev", kLegacyDevOrderGuid};
constexpr VariableName kCurrentGroupVariable{u"LegacyGroup", kLegacyDevOrderGuid};

std::vector<DevicePath> ReadDisabledDevices() {
  const Buffer value = GetVariableAlloc(kDisabledDevsVariable).valueOr({});
  std::vector<DevicePath> paths;
  for (ByteSpan rest = value; const Result<DevicePath> path = DevicePath::Parse(rest);) {
    paths.push_back(*path);
    rest = Clip(rest, path->bytes().size());
  }
  return paths;
}

// A platform with several groups of one type tells them apart by a second path in the option: that of the first device.
bool BelongsTo(const Group& group, const BootOptionRecord& option, const BbsTable& table) {
  if (group.type != ToUnderlying(*option.legacyType()) || group.entries.empty()) return false;
  if (!option.secondPath) return true;
  const DevicePath device = DevicePath::Of(table.DeviceHandle(Group::IndexOf(group.entries.front())));
  if (device.empty()) return false;
  return device == *option.secondPath || group.type == ToUnderlying(device.Nodes().front().type());
}

// An index means nothing from one boot to the next, so a device stays disabled only while its path is on record.
void RefreshDisabledMarks(Group& group, const BbsTable& table, const std::vector<DevicePath>& disabledDevices) {
  const bool network = group.type == ToUnderlying(efi::BbsDeviceType::kNetwork);
  for (uint16_t& entry : group.entries) {
    const Handle device = table.DeviceHandle(Group::IndexOf(entry));
    const bool onRecord =
        !device || std::count(disabledDevices.begin(), disabledDevices.end(), DevicePath::Of(device)) > 0;
    if (network || !onRecord) entry = Group::IndexOf(entry);
  }
  MoveLast(group.entries, [](uint16_t entry) { return !Group::IsEnabled(entry); });
}

// Returns the number of groups kept.
Result<size_t> PairOptionsWithGroups(const BbsTable& table) {
  uint32_t attributes = 0;
  const Result<Buffer> stored = GetVariableAlloc(kLegacyDevOrderVariable, &attributes);
  const Order storedOrder = BootOptions().StoredOrder();
  if (!stored || storedOrder.empty()) return size_t{0};

  std::vector<Group> unpaired = TRY(ParseLegacyDevOrder(*stored));
  for (Group& group : unpaired) {
    std::erase_if(group.entries, [&table](uint16_t entry) { return !table.Find(Group::IndexOf(entry)); });
  }
  const size_t storedCount = unpaired.size();
  const std::vector<DevicePath> disabledDevices = ReadDisabledDevices();

  Order order;
  ByteWriter value;
  for (const uint16_t number : storedOrder) {
    BootOptionRecord* option = FindBootOption(number);
    if (!option) continue;
    if (option->legacy()) {
      const auto group = std::find_if(unpaired.begin(), unpaired.end(),
                                      [&](const Group& candidate) { return BelongsTo(candidate, *option, table); });
      if (group == unpaired.end()) continue;
      RefreshDisabledMarks(*group, table, disabledDevices);
      option->groupOffset = value.size();
      option->devices.clear();
      for (const uint16_t entry : group->entries) {
        option->devices.push_back(DescribeLegacyDevice(table, Group::IndexOf(entry)));
      }
      group->WriteTo(value);
      unpaired.erase(group);
    }
    order.push_back(number);
  }
  IgnoreError(SetVariable(kLegacyDevOrderVariable, attributes, value.bytes()));
  IgnoreError(SetVariable(kBootOrderVariable, efi::kVariableNvBsRt, ElementBytes(order)));
  return storedCount - unpaired.size();
}

bool HoldsFirstDeviceOf(const Group& group, const BootOptionRecord& option) {
  return group.type == ToUnderlying(*option.legacyType()) &&
         std::any_of(group.entries.begin(), group.entries.end(),
                     [&option](uint16_t entry) { return Group::IndexOf(entry) == option.devices.front().index; });
}

}  // namespace

void LegacyDevOrderGroup::WriteTo(ByteWriter& out) const {
  out.U32(type).U16(static_cast<uint16_t>(size() - sizeof type)).Bytes(ElementBytes(entries));
}

Result<Group> ReadLegacyGroup(ByteSpan value, size_t offset) {
  ByteReader in{Clip(value, offset)};
  Group group;
  group.type = TRY(in.U32());
  // The length counts itself.
  const uint16_t length = TRY(in.U16());
  if (length < sizeof length || length % sizeof(uint16_t) != 0) return Status::kBadBufferSize;
  group.entries = ParseOrder(TRY(in.Bytes(length - sizeof length)));
  return group;
}

Result<std::vector<Group>> ParseLegacyDevOrder(ByteSpan value) {
  std::vector<Group> groups;
  for (size_t offset = 0; offset < value.size(); offset += groups.back().size()) {
    groups.push_back(TRY(ReadLegacyGroup(value, offset)));
  }
  return groups;
}

Result<Group> StoredLegacyGroup(const BootOptionRecord& option) {
  return ReadLegacyGroup(TRY(GetVariableAlloc(kLegacyDevOrderVariable)), option.groupOffset);
}

Result<Group> EditedLegacyGroup(const BootOptionRecord& option) {
  return ReadLegacyGroup(TRY(engine::FindVariableValue(engine::slot::kLegacyDevOrder)), option.groupOffset);
}

Status BuildLegacyDevOrder() {
  const size_t groupCount = TRY(PairOptionsWithGroups(TRY(BbsTable::Get())));
  PublishCount(kGroupCountVariable, groupCount);
  PublishCount(kCurrentGroupVariable, 0);
  return Status::kSuccess;
}

Status SortLegacyDevOrderByBootOrder(ByteSpan value, Buffer& sorted) {
  TRY(BbsTable::Get());
  // A malformed group fails the sort before anything has changed, and the caller keeps what it had.
  const std::vector<Group> groups = TRY(ParseLegacyDevOrder(value));
  std::vector<std::pair<BootOptionRecord*, size_t>> placed;
  ByteWriter out;
  for (const uint16_t number : BootOptions().StoredOrder()) {
    BootOptionRecord* option = FindBootOption(number);
    if (!option || option->devices.empty()) continue;
    const auto group = std::ranges::find_if(groups, [&](const Group& g) { return HoldsFirstDeviceOf(g, *option); });
    if (group != groups.end()) {
      placed.emplace_back(option, out.size());
      group->WriteTo(out);
    }
  }
  sorted = TRY(Buffer::CopyOf(out.bytes()));
  for (const auto& [option, offset] : placed) option->groupOffset = offset;
  if (!SameBytes(sorted, GetVariableAlloc(kLegacyDevOrderVariable).valueOr({}))) {
    EfiLibNamedEventSignal(engine::kOrderChangedEvent);
  }
  return Status::kSuccess;
}

}  // namespace zorv::post
