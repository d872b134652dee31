#include "post/boot/order_questions.h"

#include "engine/forms/records.h"
#include "engine/hii/languages.h"
#include "engine/hii/strings.h"
#include "engine/state.h"
#include "post/boot/interned_text.h"
#include "post/boot/legacy_order.h"
#include "post/boot/order_editing.h"
#include "strings/engine.h"

namespace zorv::post {
namespace {

engine::Option DisabledOption(efi::HiiHandle handle, const LoadOptionList& list) {
  return {InternText(handle, engine::EngineText(str::kDisabled)), list.disabledMarker};
}

efi::StringId NameId(efi::HiiHandle handle, const LoadOptionList& list, size_t index) {
  if (index >= list.options.size()) return engine::kInvalidStringId;
  return PlaceName(handle, list.orderSlot, index, GetBootOptionName(list.options[index]));
}

void OfferOptionsOf(const LoadOptionList& list, engine::ControlRecord& control) {
  std::vector<engine::Option>& options = control.options.emplace();
  for (size_t i = 0; i < list.options.size(); ++i) {
    if (!list.Conceals(list.options[i])) options.push_back({NameId(control.handle, list, i), list.options[i].number});
  }
  options.push_back(DisabledOption(control.handle, list));
}

}  // namespace

void BuildBootOptionOptions(engine::ControlRecord& control) { OfferOptionsOf(BootOptions(), control); }

void BuildDriverOptionOptions(engine::ControlRecord& control) { OfferOptionsOf(DriverOptions(), control); }

void BuildLegacyDeviceOptions(engine::ControlRecord& control) {
  const BootOptionRecord* group = CurrentLegacyGroup();
  if (!group) return;
  control.offset = static_cast<uint16_t>(control.offset + group->groupOffset + LegacyDevOrderGroup::kHeaderSize);
  std::vector<engine::Option>& options = control.options.emplace();
  for (const LegacyDeviceEntry& device : group->devices) {
    options.push_back({InternText(control.handle, device.name, device.index), device.index});
  }
  options.push_back(DisabledOption(control.handle, BootOptions()));
}

void BuildLanguageOptions(engine::ControlRecord& control) {
  const efi::HiiHandle own = engine::State().hiiHandle;
  for (efi::StringId* id : {&control.prompt, &control.help})
    *id = InternText(own, engine::HiiText(control.handle, *id));
  control.handle = own;

  std::vector<engine::Option>& options = control.options.emplace();
  for (const engine::Language& language : engine::EngineLanguageList()) {
    options.push_back({language.nameId, options.size()});
  }
}

std::vector<engine::Option> DeletableOptions(const engine::ControlRecord& question) {
  const LoadOptionList& list = question.variable == engine::slot::kDeleteDriverOption ? DriverOptions() : BootOptions();
  std::vector<engine::Option> options;
  for (size_t i = 0; i < list.options.size(); ++i) {
    const BootOptionRecord& option = list.options[i];
    if (option.legacy()) continue;
    const Text name = option.description.empty() ? list.VariableNameOf(option.number) : option.description;
    options.push_back({PlaceName(question.handle, question.variable, i, name), option.number});
  }
  return options;
}

efi::StringId GetBootOptionNameId(efi::HiiHandle handle, size_t index) { return NameId(handle, BootOptions(), index); }

efi::StringId GetDriverOptionNameId(efi::HiiHandle handle, size_t index) {
  return NameId(handle, DriverOptions(), index);
}

}  // namespace zorv::post
