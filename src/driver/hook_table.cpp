#include "driver/hook_table.h"

#include "engine/variables/defaults.h"
#include "textui/color_scheme.h"
#include "textui/keys.h"
#include "textui/setup/edit_hooks.h"

namespace zorv::driver {

const engine::HookTable& BoardHookTable() {
  using engine::Ignoring;
  static constexpr engine::HookTable kTable{
      .setupInit = {Ignoring<textui::InstallDateTimeEditHooks>},
      .loadDefaults = {engine::LoadDefaults},
      .mapKeyToAction = {textui::MapKeyToAction},
      .mapMouseToAction = {textui::MapMouseToAction},
      .getColorScheme = {textui::GetDefaultColorScheme},
  };
  return kTable;
}

}  // namespace zorv::driver
