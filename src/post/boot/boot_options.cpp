#include "post/boot/boot_options.h"

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/singleton.h"
#include "engine/variables/cache.h"
#include "post/boot/disk_names.h"
#include "post/boot/hot_keys.h"
#include "post/boot/legacy_order.h"
#include "post/boot/menu_entries.h"
#include "post/boot/option_variables.h"
#include "post/post_state.h"
#include "settings/post.h"

namespace zorv::post {
namespace {

constexpr VariableName kBootCountVariable{u"BootManager", kBootManagerGuid};
constexpr VariableName kDriverCountVariable{u"DriverManager", "C0B4FB05-15E5-4588-9FE9-B3D39C067715"_guid};

struct Lists {
  LoadOptionList boot{u"Boot", kBootOrderVariable, engine::slot::kBootOrder, settings::kHideHiddenOptions};
  LoadOptionList driver{u"Driver", kDriverOrderVariable, engine::slot::kDriverOrder, settings::kHideHiddenOptions};
};

Status AddOption(LoadOptionList& list, const OptionVariable& variable) {
  if (list.Find(variable.number)) return Status::kAlreadyStarted;
  const Buffer value = TRY(GetVariableAlloc({variable.name.c_str(), efi::kGlobalVariableGuid}));
  BootOptionRecord option = TRY(ParseLoadOption(value));
  option.number = variable.number;
  list.options.push_back(std::move(option));
  return Status::kSuccess;
}

void LoadOptions(LoadOptionList& list, const std::vector<OptionVariable>& variables) {
  list.options.clear();
  list.deleted.clear();
  for (const OptionVariable& variable : variables) IgnoreError(AddOption(list, variable));
  list.disabledMarker = UINT16_MAX;
  while (list.disabledMarker > 0 && list.Find(list.disabledMarker)) --list.disabledMarker;
}

void AppendDiskSizes() {
  for (BootOptionRecord& option : BootOptions().options) {
    if (const auto size = GetDiskSizeText(option.path)) option.description = TrimEnd(option.description) + *size;
  }
}

std::vector<OptionVariable> FirstOfBootOrder() {
  const Order order = ParseOrder(engine::FindVariableValue(engine::slot::kBootOrder).valueOr({}));
  if (order.empty()) return {};
  return {{BootOptions().VariableNameOf(order.front()), order.front()}};
}

// The active options as stored, then the active ones that were not listed, then the inactive ones.
void StoreReconciledOrder(LoadOptionList& list) {
  const Result<Buffer> stored = GetVariableAlloc(list.orderVariable);
  // An order that is there but cannot be read now may be readable at the next boot.
  if (!stored && stored.status() != Status::kNotFound) return;

  Order order;
  const auto add = [&order](const BootOptionRecord* option, bool active) {
    if (option && option->active() == active && !Contains(order, option->number)) order.push_back(option->number);
  };
  for (const uint16_t number : stored ? ParseOrder(*stored) : Order{}) add(list.Find(number), true);
  for (const BootOptionRecord& option : list.options) add(&option, true);
  for (const BootOptionRecord& option : list.options) add(&option, false);
  MoveLast(order, [&list](uint16_t number) { return list.Conceals(number); });
  IgnoreError(SetVariable(list.orderVariable, efi::kVariableNvBsRt, ElementBytes(order)));
}

void CheckBootOrder() {
  StoreReconciledOrder(BootOptions());
  IgnoreError(BuildLegacyDevOrder());
  engine::ReloadEditVariable(engine::slot::kBootOrder);
  engine::ReloadEditVariable(engine::slot::kLegacyDevOrder);
  PublishCount(kBootCountVariable, BootOptions().options.size());
  PublishCount(kBootNowCountVariable, CountBootMenuEntries());
}

void CheckDriverOrder() {
  StoreReconciledOrder(DriverOptions());
  PublishCount(kDriverCountVariable, DriverOptions().options.size());
  engine::ReloadEditVariable(engine::slot::kDriverOrder);
}

}  // namespace

Order ParseOrder(ByteSpan value) {
  Order order(value.size() / sizeof(uint16_t));
  for (size_t i = 0; i < order.size(); ++i) order[i] = *ReadAt<uint16_t>(value, i * sizeof(uint16_t));
  return order;
}

void PublishCount(const VariableName& variable, size_t count) {
  IgnoreError(SetVariable(variable, efi::kVariableBootService, BytesOf(static_cast<uint16_t>(count))));
}

BootOptionRecord* LoadOptionList::Find(uint16_t number) {
  const auto found = std::find_if(options.begin(), options.end(),
                                  [number](const BootOptionRecord& option) { return option.number == number; });
  return found == options.end() ? nullptr : &*found;
}

bool LoadOptionList::Conceals(uint16_t number) {
  const BootOptionRecord* option = Find(number);
  return option && Conceals(*option);
}

Text LoadOptionList::VariableNameOf(uint16_t number) const { return Format(u"%s%04X", prefix, number); }

Result<Buffer> LoadOptionList::ReadVariableOf(uint16_t number) const {
  return GetVariableAlloc({VariableNameOf(number).c_str(), efi::kGlobalVariableGuid});
}

Order LoadOptionList::StoredOrder() const { return ParseOrder(GetVariableAlloc(orderVariable).valueOr({})); }

Order LoadOptionList::EditedOrder() const { return ParseOrder(engine::EditCache()[orderSlot]); }

void LoadOptionList::RestoreDeleted() {
  for (; !deleted.empty(); deleted.pop_back()) {
    // A save that got only some of them deleted has shortened the list for good.
    const auto position = static_cast<ptrdiff_t>(std::min(deleted.back().position, options.size()));
    options.insert(options.begin() + position, std::move(deleted.back().record));
  }
}

LoadOptionList& BootOptions() { return Singleton<Lists>().boot; }

LoadOptionList& DriverOptions() { return Singleton<Lists>().driver; }

Status BuildBootOptionList() {
  HotKeys().clear();
  if (ReadBootFlow() == BootFlow::kSilent) {
    LoadOptions(BootOptions(), FirstOfBootOrder());
    LoadOptions(DriverOptions(), {});
    AppendDiskSizes();
    return Status::kSuccess;
  }
  const OptionVariables boot = FindOptionVariables(BootOptions().prefix);
  const OptionVariables driver = FindOptionVariables(DriverOptions().prefix);
  LoadOptions(BootOptions(), boot.variables);
  LoadOptions(DriverOptions(), driver.variables);
  AppendDiskSizes();
  ReadHotKeys();
  // Half a list would cost the orders their other half.
  TRY(boot.status);
  TRY(driver.status);
  CheckBootOrder();
  CheckDriverOrder();
  return Status::kSuccess;
}

Text GetBootOptionName(const BootOptionRecord& option) {
  if (option.devices.empty()) return option.description;
  const Result<LegacyDevOrderGroup> group = EditedLegacyGroup(option);
  if (!group || group->entries.empty()) return option.description;
  if (!LegacyDevOrderGroup::IsEnabled(group->entries.front())) return u"Disabled in BBS Order";
  for (const LegacyDeviceEntry& device : option.devices) {
    if (device.index == group->entries.front()) return device.name;
  }
  return option.description;
}

}  // namespace zorv::post
