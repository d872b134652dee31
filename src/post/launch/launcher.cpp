// The one road by which anything boots: to an EFI image, to the legacy BIOS, or to the platform for a silent boot.
#include "base/debug.h"
#include "base/event.h"
#include "base/protocols.h"
#include "engine/hooks.h"
#include "engine/state.h"
#include "post/boot/load_option.h"
#include "post/launch/images.h"
#include "post/launch/launch.h"
#include "post/launch/secure_boot_box.h"
#include "post/launch/shell_watch.h"
#include "post/post_state.h"
#include "post/progress_codes.h"
#include "post/screen/bgrt.h"
#include "post/screen/logo.h"
#include "post/security/drive_list.h"
#include "textui/post_text.h"
#include "textui/screen.h"
#include "uefi/board/silent_boot.h"
#include "uefi/loaded_image.h"
#include "uefi/text_output.h"

namespace zorv::post {
namespace {

using engine::Hooks;

void PrepareLegacyHandOver() {
  Hooks().beforeLegacyBoot();
  RemoveBgrt();
}

void PrepareEfiHandOver() {
  Hooks().beforeEfiBoot();
  RestoreLogoResolution();
  EfiLibNamedEventSignal(kBeforeBootEvent);
  StartWatchingForShell();
}

Status BootSilently(bool legacy) {
  legacy ? PrepareLegacyHandOver() : PrepareEfiHandOver();
  const auto* platform = LocateProtocol<efi::SilentBootProtocol>();
  const Status status = platform ? platform->Boot() : Status::kUnsupported;
  EfiLibNamedEventSignal(kAfterBootEvent);
  return status;
}

void LeaveGraphicsMode() {
  auto* control = LocateProtocol<efi::ConsoleControlProtocol>();
  efi::ScreenMode mode = efi::ScreenMode::kText;
  if (!control || IsError(control->GetMode(control, &mode, nullptr, nullptr))) return;
  if (mode != efi::ScreenMode::kGraphics) return;
  SetScreenMode(efi::ScreenMode::kText);
  InvalidateBgrt();
}

Status BootLegacyDevice(const DevicePath& path) {
  LeaveGraphicsMode();
  PrepareLegacyHandOver();
  auto* bios = LocateProtocol<efi::LegacyBiosProtocol>();
  const Status status = bios ? bios->LegacyBoot(bios, path.get(), 0, nullptr) : Status::kNotFound;
  ShowSecureBootViolation(status);
  Hooks().afterLegacyBoot();
  return status;
}

Status StartBootImage(Handle image, ByteSpan optionalData) {
  if (efi::SimpleTextOutputProtocol* console = System().conOut) IgnoreError(console->EnableCursor(console, false));
  if (auto* loaded = HandleProtocol<efi::LoadedImageProtocol>(image)) {
    loaded->loadOptions = optionalData.empty() ? nullptr : const_cast<uint8_t*>(optionalData.data());
    loaded->loadOptionsSize = static_cast<uint32_t>(optionalData.size());
  }
  PrepareEfiHandOver();
  const Status status = Boot().StartImage(image, nullptr, nullptr);
  StopWatchingForShell();
  Hooks().afterEfiBoot();
  EfiLibNamedEventSignal(kAfterBootEvent);
  textui::ClearGraphicsScreen();
  return status;
}

// Whatever the image wrote is gone, and further POST messages follow at the bottom.
void ReclaimConsole() {
  textui::ClearScreenBuffer();
  textui::ClearConsole(textui::kWhite);
  textui::CellPosition& cursor = textui::PostText().cursor;
  cursor = {0, std::max(cursor.row, textui::ScreenRows() - 1)};
}

Status BootEfiImage(const DevicePath& path, ByteSpan optionalData, Failures failures) {
  const LoweredTpl level;
  const Result<Handle> image = LoadBootImageWithFallbacks(path);
  if (!image) {
    if (failures == Failures::kReport) ReportError(ErrorCode::kBootOptionLoadError);
    return image.status();
  }
  const Status status = StartBootImage(*image, optionalData);
  if (IsError(status)) {
    if (failures == Failures::kReport) ReportError(ErrorCode::kBootOptionFailed);
    ReclaimConsole();
  } else {
    InvalidateBgrt();
  }
  return status;
}

}  // namespace

Status LaunchBootOption(DevicePath path, ByteSpan optionalData, Failures failures) {
  engine::PostStatus& phase = engine::State().postStatus;
  const engine::PostStatus phaseBefore = std::exchange(phase, engine::PostStatus::kBooting);
  if (const Status status = SignalEventGroup(efi::kReadyToBootGroup); IsError(status)) {
    phase = phaseBefore;
    return status;
  }
  ReportProgress(ProgressCode::kReadyToBoot);
  QueryHddSecurityDevices();

  const bool legacy = GetBbsDeviceType(path).has_value();
  if (Post().bootRequest == BootFlow::kSilent) return BootSilently(legacy);

  textui::SetScreenSize(textui::kWantedColumns, textui::kWantedRows);
  const Status status = legacy ? BootLegacyDevice(path) : BootEfiImage(path, optionalData, failures);
  phase = phaseBefore;
  if (legacy) EfiLibNamedEventSignal(kAfterBootEvent);
  return status;
}

}  // namespace zorv::post
