#include "driver/graphical_setup.h"

#include "base/cpu.h"
#include "base/protocols.h"
#include "base/scoped_value.h"
#include "engine/forms/form_sets.h"
#include "engine/hooks.h"
#include "engine/lifecycle.h"
#include "engine/state.h"
#include "engine/variables/save.h"
#include "gui/controls/control_table.h"
#include "gui/framework/application.h"
#include "gui/framework/images/fonts.h"
#include "gui/framework/images/image_cache.h"
#include "gui/framework/nodes/per_run.h"
#include "gui/framework/overlay/overlay.h"
#include "gui/framework/screen/frame_buffer.h"
#include "gui/framework/screen/main_window.h"
#include "gui/pages/advanced/advanced_mode.h"
#include "gui/pages/dialogs/change_log.h"
#include "gui/pages/dialogs/confirm_popup.h"
#include "gui/pages/dialogs/progress_box.h"
#include "gui/pages/dialogs/select_box.h"
#include "gui/pages/exit_actions.h"
#include "gui/pages/favorites/favorite_list.h"
#include "gui/pages/info/board_info.h"
#include "gui/pages/screen_loan.h"
#include "post/flow/post_keys.h"
#include "post/menus/boot_now.h"
#include "post/post_screen_protocol.h"
#include "post/screen/graphics.h"
#include "post/screen/version.h"
#include "themes/dialogs.h"
#include "uefi/board/pointer.h"
#include "update/page/qx_flash.h"

namespace zorv::driver {
namespace {

using engine::PostStatus, engine::State;

constexpr uint16_t kResetControlPort = 0xCF9;
constexpr uint8_t kFullResetBit = 0x08;
constexpr uint8_t kFullReset = 0x0E;

struct SetupRun {
  gui::NodePtr waitPage = gui::ScreenPage(gui::themes::dialog::kWaitPage, {}, {});
  bool pagesBuilt = false;
};

efi::PostScreenProtocol WithGraphicalDialogs(efi::PostScreenProtocol members) {
  members.DisplayMessageBox = gui::MessageBoxWithStrings;
  members.DisplayPopupMenu = gui::SelectBox;
  members.DisplayProgressBox = gui::ShowGuiTextBox;
  members.InitProgressBar = [](size_t, size_t, size_t, size_t, size_t) EFIAPI { return Status::kSuccess; };
  members.AdvanceProgressBar = []() EFIAPI { return Status::kSuccess; };
  return members;
}

void ShowWaitPage() { gui::ShowPageNode(gui::PerRun<SetupRun>().waitPage); }

// Comes back when the user asks for setup, or when nothing could be booted.
void ShowGraphicalBootMenu() {
  State().enterSetupRequested = false;
  ShowWaitPage();
  IgnoreError(post::AskForBootDevice(gui::SelectBox));
  IgnoreError(gui::BootFromSetup([] {
    engine::Hooks().bootMenuSelection();
    return Status::kSuccess;
  }));
  State().enterSetupRequested = true;
}

Status InitGraphicalSetup() {
  State().enterSetupRequested = false;
  if (gui::PerRun<SetupRun>().pagesBuilt) return Status::kSuccess;
  ShowWaitPage();
  TRY(engine::OpenFormSets());
  gui::PerRun<SetupRun>().pagesBuilt = true;
  gui::RememberStartLanguage();
  engine::Hooks().setupInit();
  engine::Hooks().setupInitLate();
  engine::WriteResetFlag(false);
  gui::TakeEntryValueSnapshot();
  gui::InitBoardInfo();
  gui::Favorites().LoadMyFavorites();
  return gui::ShowStartPage();
}

void AfterInput() {
  engine::ProcessPackageNotifications();
  if (auto* pages = gui::ExistingPerRun<gui::AdvancedMode>()) pages->OnIdle();
}

Status RunGraphicalSetupPages() {
  // This asks for the setup password, on the text console, before any page can show.
  IgnoreError(post::BuildBootNowList());
  const ScopedValue graphicalDialogs{post::PostScreen(), WithGraphicalDialogs(post::PostScreen())};
  if (State().postStatus == PostStatus::kBootMenu) ShowGraphicalBootMenu();
  State().postStatus = PostStatus::kGraphicalSetup;
  const Status pages = update::BootModeIsForUpdate() ? Status::kSuccess : InitGraphicalSetup();
  // The updater needs no forms, and may be what mends them.
  if (update::BootModeIsForUpdate() || update::UpdateWasRequested()) {
    update::EnterQxFlash();
  } else {
    TRY(pages);
  }
  gui::GetApplication().Run(AfterInput);
  return Status::kSuccess;
}

Status RunInMainWindow() {
  const gui::LoadedImagePackage images{gui::kSetupImagePackage};
  gui::RegisterControls();
  gui::LoadFirmwareVolumeFonts();
  gui::SetOverlayImageResetHandler(gui::RefreshMainPages);
  Status status = gui::OpenMainWindow();
  if (!IsError(status)) status = RunGraphicalSetupPages();
  gui::EndRun();
  gui::ReleaseOverlay();
  gui::CloseMainWindow();
  gui::ReleaseFonts();
  return status;
}

void ResetBoard() {
  engine::Hooks().beforeSetupReset();
  if (cpu::In8(kResetControlPort) & kFullResetBit) {
    cpu::Out8(kResetControlPort, kFullReset);
  } else {
    Runtime().ResetSystem(efi::ResetType::kCold, Status::kSuccess, 0, nullptr);
  }
}

Status RunGraphicalSetupCore() {
  auto* graphics = LocateProtocol<efi::GraphicsOutputProtocol>();
  auto* pointer = LocateProtocol<efi::PointerProtocol>();
  if (!graphics || !pointer) return Status::kNotFound;
  post::SelectGraphicsMode1024(*graphics);
  gui::GetFrameBuffer().Attach(*graphics);
  gui::GetApplication().AttachPointer(*pointer);

  const Status status = RunInMainWindow();

  gui::GetFrameBuffer().ClearScreen();
  gui::GetApplication().DetachPointer();
  engine::ExitEngine();
  if (State().resetNeeded) ResetBoard();
  return status;
}

// A program that setup has started asks for setup. The run that started it still owns the window and the engine's
// tables, so its pages are shown once more instead of being built, and torn down, under it.
Status ResumeGraphicalSetup() {
  const Status status = gui::ReturnToSetup([] {
    State().postStatus = PostStatus::kGraphicalSetup;
    TRY(InitGraphicalSetup());
    gui::GetApplication().RunNested(AfterInput);
    gui::ShowReturnPage();
    return Status::kSuccess;
  });
  if (State().resetNeeded) ResetBoard();
  return status;
}

}  // namespace

Status RunGraphicalSetup() {
  if (gui::ExistingPerRun<SetupRun>()) return ResumeGraphicalSetup();
  post::StopPostKeyTimer();
  const ScopedValue active{State().graphicalSetupActive, true};
  post::FormatVersionStrings();
  return RunGraphicalSetupCore();
}

}  // namespace zorv::driver
