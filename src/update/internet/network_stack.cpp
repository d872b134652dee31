#include "update/internet/network_stack.h"

#include "base/firmware.h"
#include "engine/board_variables.h"
#include "gui/pages/dialogs/confirm_popup.h"
#include "strings/internet_update.h"

namespace zorv::update {
namespace {

struct Setting {
  VariableName variable;
  size_t offset;
  uint8_t wanted;

  bool holds() const {
    const Result<uint8_t> value = GetVariableByte(variable, offset);
    return value && *value == wanted;
  }
};

constexpr Setting kStackOn{{u"NetworkStackVar", "D1405D16-7AFC-4695-BB12-41459D3695A2"_guid}, 0, 1};
constexpr Setting kCsmInEffect{engine::kSetupVariable, 435, 1};
// With the CSM, an adapter gets its UEFI driver only when that is asked for.
constexpr Setting kUefiNetworkDrivers{engine::kSetupVariable, 441, 6};

// Returns the value that it replaced.
Result<uint8_t> Store(const Setting& setting) {
  uint32_t attributes = 0;
  Buffer value = TRY(GetVariableAlloc(setting.variable, &attributes));
  if (setting.offset >= value.size()) return Status::kBadBufferSize;
  const uint8_t previous = std::exchange(value[setting.offset], setting.wanted);
  TRY(SetVariable(setting.variable, attributes, value));
  return previous;
}

// All or, as far as the store allows, nothing.
Status StoreSettings() {
  std::vector<Setting> undo;
  const auto storeAll = [&undo] {
    for (const Setting& setting : {kStackOn, kUefiNetworkDrivers}) {
      undo.push_back({setting.variable, setting.offset, TRY(Store(setting))});
    }
    return SetVariable(engine::kEnterQxUpdateVariable, efi::kVariableNvBs, BytesOf(uint8_t{1}));
  };
  const Status status = storeAll();
  if (IsError(status)) {
    for (const Setting& setting : undo) IgnoreError(Store(setting));
  }
  return status;
}

}  // namespace

bool EnsureNetworkStackEnabled() {
  if (kStackOn.holds() && (kUefiNetworkDrivers.holds() || !kCsmInEffect.holds())) return true;
  if (!gui::RunMessageBox(str::kEnableNetworkTitle, str::kEnableNetworkQuestion, efi::MessageBoxType::kYesNo)) {
    return false;
  }
  if (IsError(StoreSettings())) {
    gui::RunMessageBox(str::kEnableNetworkTitle, str::kEnableNetworkFailed);
  } else {
    Runtime().ResetSystem(efi::ResetType::kCold, Status::kSuccess, 0, nullptr);
  }
  return false;
}

}  // namespace zorv::update
