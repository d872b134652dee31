#include "driver/entry.h"

#include "base/firmware.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "driver/console_watch.h"
#include "driver/form_browser.h"
#include "driver/graphical_front_end.h"
#include "driver/graphical_services.h"
#include "driver/graphical_setup.h"
#include "driver/hook_table.h"
#include "engine/forms/database.h"
#include "engine/forms/setup_data.h"
#include "engine/lifecycle.h"
#include "engine/state.h"
#include "engine/variables/cache.h"
#include "gui/pages/exit_actions.h"
#include "post/boot/order_store.h"
#include "post/post_screen_protocol.h"
#include "post/post_state.h"
#include "post/screen/bgrt.h"
#include "post/services/setup_services.h"
#include "strings/text_screen.h"
#include "textui/screen.h"
#include "textui/setup/console_front_end.h"
#include "uefi/board/bgrt_invalidate.h"
#include "uefi/hii_database.h"
#include "update/page/qx_flash.h"

namespace zorv::driver {
namespace {

constexpr efi::StringId kThirdSignOnLine = 22;

// Gives the lower layers what they need of the higher ones.
void ConnectLayers() {
  engine::EngineState& state = engine::State();
  state.hooks = &BoardHookTable();
  state.bootOrders = &Singleton<post::OrderStore>();
  state.frontEnd = &Singleton<GraphicalFrontEnd>();
  post::Post().runGraphicalSetup = RunGraphicalSetup;
  gui::GetUpdateLinks().enterQxFlash = update::EnterQxFlash;
  ConnectGraphicalServices(post::SetupServices());
  state.textFrontEnd = &Singleton<textui::ConsoleFrontEnd>();
}

// Without its strings the driver still boots the machine, so a failure here is not the entry's.
void RegisterStrings() {
  const auto* strings = HandleProtocol<efi::HiiPackageListProtocol>(ImageHandle());
  efi::HiiDatabaseProtocol* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  efi::HiiHandle handle = nullptr;
  if (!strings || !database || IsError(database->NewPackageList(database, &strings->header, nullptr, &handle))) return;
  engine::State().hiiHandle = handle;
}

void UnregisterStrings() {
  const efi::HiiHandle handle = std::exchange(engine::State().hiiHandle, nullptr);
  efi::HiiDatabaseProtocol* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  if (handle && database) IgnoreError(database->RemovePackageList(database, handle));
}

// Everything that can fail comes before anything that another module could come to rely on.
Status Prepare() {
  TRY(engine::LocateHiiProtocols());
  IgnoreError(textui::AllocateScreenBuffers());
  Result<engine::SetupData> data = engine::LoadSetupData(ImageHandle());
  if (!data) {
    engine::ExitEngine();
    return data.status();
  }
  data->screenStrings = {str::kTitleLine, str::kVersionLine, kThirdSignOnLine};
  engine::InstallSetupData(*std::move(data));
  TRY(engine::LoadVariableCache());
  return Singleton<ConsoleWatch>().RegisterConsoleNotifies();
}

Status EFIAPI InvalidateBootLogo() {
  post::InvalidateBgrt();
  return Status::kSuccess;
}

void InstallProtocols() {
  static efi::BgrtInvalidateProtocol bgrt{InvalidateBootLogo};
  const Result<Handle> handle = InstallProtocol(post::PostScreen());
  if (!handle) return;
  engine::State().protocolHandle = *handle;
  IgnoreError(InstallFormBrowser(*handle));
  IgnoreError(InstallProtocol(bgrt, *handle));
}

}  // namespace

Status DriverEntry(Handle image, efi::SystemTable* system) {
  AttachFirmware(image, system);
  ConnectLayers();
  RegisterStrings();
  if (const Status status = Prepare(); IsError(status)) {
    engine::FreeVariableCache();
    UnregisterStrings();
    return status;
  }
  engine::Hooks().engineInit();
  engine::State().postStatus = engine::PostStatus::kStarted;
  InstallProtocols();
  Singleton<ConsoleWatch>().NoticePresentConsoles();
  return Status::kSuccess;
}

}  // namespace zorv::driver
