#include "driver/hook_table.h"

#include "engine/variables/defaults.h"
#include "post/boot/disk_names.h"
#include "post/flow/post_keys.h"
#include "post/flow/setup_entry.h"
#include "post/menus/boot_now.h"
#include "post/screen/logo.h"
#include "post/screen/post_screen.h"
#include "post/security/drive_unlock.h"
#include "post/security/passwords.h"
#include "textui/color_scheme.h"
#include "textui/keys.h"
#include "textui/setup/edit_hooks.h"

namespace zorv::driver {

const engine::HookTable& BoardHookTable() {
  using namespace post;
  using engine::Ignoring;
  static constexpr engine::HookTable kTable{
      .engineInit = {Ignoring<InitPostTextState>},
      .drawQuietBootLogo = {DrawQuietBootLogo, ClearPostHintText, DrawQuietBootLogo4k, DrawPostHint4k},
      .checkPassword = {CheckUserPasswordAtPost, RegisterHddSecurityNotify},
      .postKeyCheck = {Ignoring<PollPostKeys>},
      .showBootMenu = {Ignoring<ShowPostBootMenu>},
      .bootMenuSelection = {BootFromBbsMenu},
      .beforeLegacyBoot = {SetNativeResolution},
      .beforeEfiBoot = {SetNativeResolution},
      .beforeSetup = {CheckPasswordAtSetupEntry, UpdateBootOptionPortNames},
      .setupInit = {ApplyBootFlowAtSetupStart, Ignoring<textui::InstallDateTimeEditHooks>},
      .loadDefaults = {engine::LoadDefaults},
      .mapKeyToAction = {textui::MapKeyToAction},
      .mapMouseToAction = {textui::MapMouseToAction},
      .encodePassword = {EncodePasswordDefault},
      .getColorScheme = {textui::GetDefaultColorScheme},
  };
  return kTable;
}

}  // namespace zorv::driver
