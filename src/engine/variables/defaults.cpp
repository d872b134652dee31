#include "engine/variables/defaults.h"

#include <algorithm>

#include "base/event.h"
#include "base/singleton.h"
#include "base/variables.h"
#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "engine/hooks.h"
#include "engine/nvar.h"
#include "engine/peers.h"
#include "engine/questions/callbacks.h"
#include "engine/questions/expression.h"
#include "engine/questions/questions.h"
#include "engine/state.h"
#include "engine/variables/save.h"
#include "engine/variables/stores.h"

namespace zorv::engine {
namespace {

constexpr Guid kDefaultImagesGuid = "4599D26F-1A11-49B8-B91F-858745CFF824"_guid;
constexpr VariableName kStandardImage{u"StdDefaults", kDefaultImagesGuid};
constexpr VariableName kManufacturingImage{u"MfgDefaults", kDefaultImagesGuid};

constexpr VariableIndex kSlotsWithoutControlDefaults[] = {slot::kLanguage, slot::kBootOrder, slot::kLegacyDevOrder};
constexpr VariableIndex kSlotsNeverLoaded[] = {
    slot::kLanguage,          slot::kUserDefaults,    slot::kHddSecurity,
    slot::kDeleteBootOption,  slot::kAddBootOption,   slot::kLegacyGroupCount,
    slot::kLegacyDeviceCount, slot::kAddDriverOption, slot::kDeleteDriverOption};

// A reset button of this default store also records computed defaults as the standard ones.
constexpr efi::DefaultId kRecordingDefaultId = 1;

bool IsAmong(VariableIndex index, std::span<const VariableIndex> slots) {
  return std::ranges::find(slots, index) != slots.end();
}

// A default as it is stored. That of a text is given as a string id.
std::vector<uint8_t> StoredForm(const ControlRecord& control, ByteSpan value) {
  std::vector<uint8_t> stored(GetQuestionStorageWidth(control));
  if (control.question.Is(efi::IfrOp::kString, efi::IfrOp::kPassword) && value.size() == sizeof(efi::StringId)) {
    const auto id = static_cast<efi::StringId>(LoadNumber(value));
    if (id != 0) CopyBytes(stored, ElementBytes(HiiText(control.handle, id)));
  } else {
    CopyBytes(stored, value);
  }
  return stored;
}

bool HasControlDefaults(const ControlRecord& control) {
  return control.variable != kNoVariable && !control.standardDefault.empty() &&
         !IsAmong(control.variable, kSlotsWithoutControlDefaults);
}

Status ApplyControlDefaults(const ControlRecord& control, DefaultsCaches& defaults) {
  TRY(defaults.standard.Write(control.variable, control.offset, StoredForm(control, control.standardDefault)));
  return defaults.manufacturing.Write(control.variable, control.offset,
                                      StoredForm(control, control.manufacturingDefault));
}

Status ApplyNvarDefaults(const VariableName& imageName, VariableCache& cache) {
  const Result<Buffer> image = GetVariableAlloc(imageName);
  if (!image) return Status::kSuccess;
  for (VariableIndex index = 0; index < cache.size(); ++index) {
    const VariableRecord& record = Database().variables[index];
    const std::optional<ByteSpan> value = FindNvarVariable(*image, record.name, record.guid);
    const size_t kept = index == slot::kPasswords ? kStoredPasswordsSize : 0;
    if (value) TRY(cache.Write(index, kept, Clip(*value, kept)));
  }
  return Status::kSuccess;
}

Result<DefaultsCaches> BuildDefaultsCaches() {
  DefaultsCaches defaults;
  defaults.standard.Resize(Database().variables.size());
  for (VariableIndex index = 0; index < defaults.standard.size(); ++index) {
    defaults.standard.Set(index, ReadEngineVariable(index).valueOr({}));
  }
  defaults.manufacturing = TRY(defaults.standard.Clone());
  for (const ControlPtr& control : Database().AllControls()) {
    if (HasControlDefaults(*control)) TRY(ApplyControlDefaults(*control, defaults));
  }
  TRY(ApplyNvarDefaults(kStandardImage, defaults.standard));
  TRY(ApplyNvarDefaults(kManufacturingImage, defaults.manufacturing));
  return defaults;
}

Buffer ReadDefaultLegacyDevOrder() {
  const Result<Buffer> order = GetVariableAlloc(kDefaultLegacyDevOrder);
  if (!order || !State().bootOrders) return {};
  return State().bootOrders->OrderDefaultLegacyDevOrder(*order).valueOr({});
}

void LoadDefaultLegacyDevOrder(ByteSpan defaults) {
  BootOrders* orders = State().bootOrders;
  if (!orders) return;
  Buffer sorted;
  if (orders->SortLegacyDevOrderByBootOrder(defaults, sorted) != Status::kSuccess) return;
  orders->MarkDisabledEntries(slot::kLegacyDevOrder, sorted);
  EditCache().Set(slot::kLegacyDevOrder, std::move(sorted));
}

void LoadControlDefault(const ControlRecord& control, const VariableCache& defaults) {
  if (control.interactive &&
      QuestionValueChanged(control, efi::BrowserAction::kDefaultStandard) != Status::kUnsupported) {
    return;
  }
  if (control.defaultByExpression) return;
  if (control.ownValue) control.ownValue->clear();

  const VariableIndex index = control.variable;
  const size_t width = GetQuestionStorageWidth(control);
  const ByteSpan value = defaults[index];
  if (width == 0 || control.offset + width > value.size()) return;
  if (IsAmong(index, kSlotsNeverLoaded)) return;
  if (index == slot::kPasswords && control.offset < kStoredPasswordsSize) return;

  if (index == slot::kLegacyDevOrder) {
    LoadDefaultLegacyDevOrder(value);
  } else if (slot::IsOrder(index)) {
    IgnoreError(EditCache().Assign(index, value));
  } else {
    IgnoreError(EditCache().Write(index, control.offset, value.subspan(control.offset, width)));
  }
}

Status ResetToDefaultStore(const ControlRecord& control, efi::DefaultId store) {
  for (const DefaultEntry& entry : control.defaults) {
    if (entry.id == store) TRY(WriteQuestionValue(control, StoredForm(control, entry.value)));
  }
  if (!control.defaultByExpression) return Status::kSuccess;
  const Result<std::vector<uint8_t>> computed = EvaluateDefaultExpression(control, store);
  if (!computed) return Status::kSuccess;
  if (store == kRecordingDefaultId) IgnoreError(Defaults().standard.Write(control.variable, control.offset, *computed));
  return WriteQuestionValue(control, *computed);
}

}  // namespace

DefaultsCaches& Defaults() { return Singleton<DefaultsCaches>(); }

Status LoadDefaultCaches() {
  DefaultsCaches defaults = TRY(BuildDefaultsCaches());
  for (const VariableIndex order : {slot::kBootOrder, slot::kLegacyDevOrder, slot::kDriverOrder}) {
    defaults.manufacturing.Set(order, {});
  }
  defaults.languageAtEntry = ReadEngineVariable(slot::kLanguage).valueOr({});
  defaults.standard.Set(slot::kBootOrder, GetVariableAlloc(kDefaultBootOrder).valueOr({}));
  defaults.standard.Set(slot::kDriverOrder, GetVariableAlloc(kDefaultDriverOrder).valueOr({}));
  defaults.standard.Set(slot::kLegacyDevOrder, ReadDefaultLegacyDevOrder());
  Defaults() = std::move(defaults);
  Hooks().defaultsLoaded();
  return Status::kSuccess;
}

void GrowVariableCaches(efi::HiiHandle handle, size_t previousCount) {
  const size_t count = Database().variables.size();
  DefaultsCaches& defaults = Defaults();
  FitVariableCacheToTable();
  defaults.standard.Resize(count);
  defaults.manufacturing.Resize(count);
  for (auto index = static_cast<VariableIndex>(previousCount); index < count; ++index) {
    ReloadEditVariable(index);
    IgnoreError(defaults.standard.Assign(index, EditCache()[index]));
    IgnoreError(defaults.manufacturing.Assign(index, EditCache()[index]));
  }
  for (const ControlPtr& control : Database().AllControls()) {
    if (control->handle != handle || !HasControlDefaults(*control)) continue;
    IgnoreError(ApplyControlDefaults(*control, defaults));
    if (control->variable < previousCount) continue;
    IgnoreError(EditCache().Write(control->variable, control->offset, StoredForm(*control, control->standardDefault)));
  }
  for (auto index = static_cast<VariableIndex>(previousCount); index < count; ++index) MarkEditValueUnchanged(index);
}

void LoadDefaults(const VariableCache& defaults, const Confirmation* confirmation) {
  if (confirmation && !GetTextFrontEnd().Confirm(*confirmation)) return;
  {
    const ScopedValue callingDrivers{State().driverCallbackActive, true};
    for (const ControlPtr& control : Database().AllControls()) {
      if (control->question.IsQuestion()) LoadControlDefault(*control, defaults);
    }
    EfiLibNamedEventSignal(kDefaultsLoadedEvent);
  }
  RefreshLegacyDeviceCount();
  State().resetNeeded = true;
  Hooks().afterLoadDefaults();
}

Status ResetPageToDefaultStore(const ControlRecord& button) {
  const PagePtr page = Database().GetPageRecord(button.page);
  if (!page || !page->present()) return Status::kUnsupported;
  Status result = Status::kSuccess;
  for (const ControlPtr& control : page->controls) {
    const Status status = ResetToDefaultStore(*control, button.questionId);
    if (!IsError(result)) result = status;
  }
  return result;
}

}  // namespace zorv::engine
