#include "post/screen/post_screen.h"

#include "base/firmware.h"
#include "base/firmware_files.h"
#include "engine/hii/languages.h"
#include "engine/hooks.h"
#include "post/boot/hot_keys.h"
#include "post/console.h"
#include "post/flow/boot_flow.h"
#include "post/flow/post_keys.h"
#include "post/screen/bgrt.h"
#include "post/screen/logo.h"
#include "post/screen/progress_bar.h"
#include "post/security/passwords.h"
#include "textui/post_text.h"

namespace zorv::post {
namespace {

using engine::Hooks;
using engine::PostStatus;
using engine::State;

constexpr Resolution kTextCell{8, 19};

bool ExceedsWantedMode(TextModeSize mode) {
  return mode.columns > textui::kWantedColumns && mode.rows > textui::kWantedRows;
}

void AdoptTextMode() {
  if (!System().conOut) return;
  const TextModeSize mode = QueryTextMode();
  if (mode.columns < textui::kWantedColumns && mode.rows < textui::kWantedRows) {
    textui::NarrowScreenBuffer(mode.columns);
    textui::SetScreenSize(mode.columns, mode.rows);
  } else if (ExceedsWantedMode(mode) && !Post().logoShown()) {
    IgnoreError(textui::SelectTextMode());
  }
}

bool CanShowLogo() { return Post().logoShown() && State().graphicsOutput; }

// Returns the number of text rows that it covers.
int DrawSmallLogo() {
  const std::optional<Resolution> screen = GetScreenResolution();
  const Result<Buffer> file = screen ? ReadFirmwareVolumeFile(kSmallLogoFile) : Status::kUnsupported;
  if (!file) return 0;
  // The console centres its text on the screen.
  const TextModeSize mode = QueryTextMode();
  const ImagePosition corner{efi::Placement::kLeftTop, (screen->width - mode.columns * kTextCell.width) / 2,
                             (screen->height - mode.rows * kTextCell.height) / 2};
  const gfx::Rect drawn = DrawLogoImage(*file, corner, LogoSizing::kAsItIs).valueOr({});
  return AlignUp(drawn.height(), kTextCell.height) / kTextCell.height;
}

void ShowTextScreenInstead() {
  if (!System().conOut) return;
  textui::ClearGraphicsScreen();
  DrawTextPostScreen();
}

}  // namespace

Status InitPostTextState() {
  textui::ResetPostTextArea();
  return HandleOsIndicationsBootToUi();
}

void InitPostScreen() {
  State().postScreenReady = true;
  engine::LoadPlatformLanguages();
  Post().quietBoot = ReadQuietBoot();
  AdoptTextMode();
  Hooks().checkPassword();

  if (CanShowLogo()) {
    State().postStatus = PostStatus::kQuietLogo;
    SetScreenMode(efi::ScreenMode::kGraphics);
    Hooks().drawQuietBootLogo();
    ShowProgressBar();
  }
  // A module that the hook woke may have asked for the text screen.
  if (!CanShowLogo()) ShowTextScreenInstead();
  Hooks().afterPostScreenInit();
  StartPostKeyTimer();
}

void PreparePostHotKeys() { LoadKeyOptions(); }

void DrawTextPostScreen() {
  if (!System().conOut) return;
  const bool postIsOver = State().postStatus >= PostStatus::kBootMenu;
  if (!postIsOver) State().postStatus = PostStatus::kTextScreen;
  SetScreenMode(efi::ScreenMode::kText);
  if (ExceedsWantedMode(QueryTextMode())) IgnoreError(textui::SelectTextMode());
  textui::ClearConsole();
  InvalidateBgrt();
  if (postIsOver) return;

  textui::SetPostTextTop(DrawSmallLogo());
  Hooks().afterPostTextScreen();
}

void HideLogo() {
  Post().quietBoot = QuietBoot::kOff;
  textui::ClearGraphicsScreen();
  InvalidateBgrt();
  Hooks().logoHidden();
  DrawTextPostScreen();
}

gfx::Bitmap SaveGraphicsScreen() {
  const std::optional<Resolution> screen = GetScreenResolution();
  if (!screen || !Post().logoShown()) return {};
  return ReadScreen({0, 0, screen->width, screen->height}).valueOr({});
}

void RestoreGraphicsScreen(const gfx::Bitmap& saved) {
  if (!saved.empty()) {
    SetScreenMode(efi::ScreenMode::kGraphics);
    const Resolution resolution{saved.width(), saved.height()};
    if (GetScreenResolution() != resolution) SetClosestGraphicsMode(resolution);
    BltImage(saved, {});
  }
  if (!CanShowLogo()) ShowTextScreenInstead();
}

}  // namespace zorv::post
