#include "driver/hook_table.h"

#include "engine/variables/defaults.h"
#include "post/board/csm.h"
#include "post/board/hardware.h"
#include "post/board/notifications.h"
#include "post/board/os_loader.h"
#include "post/board/secure_boot.h"
#include "post/board/tpm.h"
#include "post/boot/disk_names.h"
#include "post/flow/post_keys.h"
#include "post/flow/setup_entry.h"
#include "post/menus/boot_now.h"
#include "post/screen/logo.h"
#include "post/screen/post_screen.h"
#include "post/security/drive_unlock.h"
#include "post/security/passwords.h"
#include "post/services/post_key_protocol.h"
#include "post/services/setup_services.h"
#include "textui/color_scheme.h"
#include "textui/keys.h"
#include "textui/setup/edit_hooks.h"

namespace zorv::driver {

const engine::HookTable& BoardHookTable() {
  using namespace post;
  using engine::Ignoring;
  static constexpr engine::HookTable kTable{
      .engineInit = {Ignoring<InitPostTextState>, Ignoring<InstallPostKeyProtocol>},
      .drawQuietBootLogo = {DrawQuietBootLogo, ClearPostHintText, ProcessResetRequest, DrawQuietBootLogo4k,
                            SignalConsoleReady, DrawPostHint4k},
      .afterPostTextScreen = {SignalConsoleReady},
      .checkPassword = {CheckUserPasswordAtPost, RegisterHddSecurityNotify},

      .postKeyCheck = {Ignoring<PollPostKeys>, NotifyPostKeyPoll},
      .showBootMenu = {Ignoring<ShowPostBootMenu>},
      .bootMenuSelection = {MarkBbsPopupAndBoot},
      .beforeLegacyBoot = {SetNativeResolution, ClearLegacyRsdpCopy},
      .afterLegacyBoot = {Ignoring<DeleteLastBoot>, Ignoring<HandleLegacyBootCurrent>},
      .beforeEfiBoot = {SetNativeResolution, Ignoring<CopyTablesToLegacyRegion>, NotifyBootStart,
                        Ignoring<BootOsLoaderDirectly>},
      .afterEfiBoot = {NotifyBootReturned},

      .beforeSetup = {CheckPasswordAtSetupEntry, UpdateBootOptionPortNames, NotifyOsLoaderPolicySetup},
      .setupInit = {ApplyBootFlowAtSetupStart, Ignoring<textui::InstallDateTimeEditHooks>, FlagCpuPackageVariantA,
                    FlagCpuPackageVariantB},
      .setupInitLate = {Ignoring<InitCsmPolicy>, Ignoring<InstallSetupServicesProtocol>},
      .loadDefaults = {engine::LoadDefaults},
      .afterLoadDefaults = {Ignoring<UpdateSecureVarPresent>, Ignoring<ApplyTpmDefaults>},
      .afterSave = {Ignoring<CountSettingsUpdates>},
      .afterDiscard = {Ignoring<UpdateSecureVarPresent>},
      .beforeSetupReset = {ClearCmosSetupFlag, DisableAtaSettingsPreservation},

      .mapKeyToAction = {textui::MapKeyToAction},
      .mapMouseToAction = {textui::MapMouseToAction},
      .encodePassword = {EncodePasswordDefault},
      .matchPassword = {MatchesStoredPassword},
      .getColorScheme = {textui::GetDefaultColorScheme},
  };
  return kTable;
}

}  // namespace zorv::driver
