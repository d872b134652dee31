#include "board/drivers/screen_keyboard/screen_keyboard.h"

#include <algorithm>
#include <optional>

#include "base/firmware_files.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "board/drivers/console.h"
#include "board/drivers/screen_keyboard/key_caps.h"
#include "gfx/canvas.h"
#include "gfx/font.h"
#include "uefi/board/overlay.h"
#include "uefi/board/pointer.h"
#include "uefi/graphics_output.h"

namespace zorv::board {
namespace {

constexpr Guid kCaptionFontFile = "F1D5B606-ABF8-4DD1-93F3-165EFB07C8A1"_guid;
constexpr int kCaptionSize = 14;
// Keeps the panel clear of the bar at the bottom of the screen.
constexpr int kBottomClearance = 48;

class ScreenKeyboard : public efi::OverlayProtocol {
 public:
  ScreenKeyboard();

 private:
  // Held between Start and Release.
  struct Resources {
    Buffer fontFile;
    gfx::FontLibrary fonts;
    gfx::Bitmap picture;
  };

  template <auto kMember, class... Arguments>
  static Status EFIAPI Call(efi::OverlayProtocol* self, Arguments... arguments) {
    return (static_cast<ScreenKeyboard*>(self)->*kMember)(arguments...);
  }

  Status OnStart();
  Status OnRelease();
  Status OnShow();
  Status OnHide();
  Status OnSetInputMode(efi::OverlayInputMode mode);
  Status OnGetSize(uint32_t* width, uint32_t* height);
  Status OnSetPosition(uint32_t index, uint32_t top, uint32_t left);
  Status OnGetPosition(uint32_t index, uint32_t* top, uint32_t* left);
  Status OnSetPointer(efi::PointerProtocol* pointer);
  Status OnSetDrawing(efi::GraphicsOutputProtocol* drawing, efi::Boolean redirected);
  Status OnGetPixels(void* pixels);

  bool IsAvailable(const KeyCap& cap) const { return mode_ != efi::OverlayInputMode::kNumeric || cap.servesNumbers(); }
  void PressKey(const KeyCap& cap);
  void Paint();
  Status Present(efi::BltPixel* pixels);
  Status Update();

  KeyCaps caps_;
  std::optional<Resources> resources_;
  efi::GraphicsOutputProtocol* drawing_ = nullptr;
  efi::OverlayInputMode mode_ = efi::OverlayInputMode::kNone;
  uint32_t top_ = 0;
  uint32_t left_ = 0;
  const KeyCap* pressed_ = nullptr;
  // A button that was down before the pointer came over the panel presses nothing.
  bool armed_ = false;
  bool shift_ = false;
};

ScreenKeyboard::ScreenKeyboard()
    : OverlayProtocol{.Start = Call<&ScreenKeyboard::OnStart>,
                      .Show = Call<&ScreenKeyboard::OnShow>,
                      .Hide = Call<&ScreenKeyboard::OnHide>,
                      .SetInputMode = Call<&ScreenKeyboard::OnSetInputMode>,
                      .GetSize = Call<&ScreenKeyboard::OnGetSize>,
                      .SetPosition = Call<&ScreenKeyboard::OnSetPosition>,
                      .GetPosition = Call<&ScreenKeyboard::OnGetPosition>,
                      .SetPointer = Call<&ScreenKeyboard::OnSetPointer>,
                      .Release = Call<&ScreenKeyboard::OnRelease>,
                      .SetDrawing = Call<&ScreenKeyboard::OnSetDrawing>,
                      .GetPixels = Call<&ScreenKeyboard::OnGetPixels>} {}

Status ScreenKeyboard::OnStart() {
  if (!drawing_) return Status::kNotReady;
  const gfx::Rect panel = caps_.panel();
  gfx::Bitmap picture = TRY(gfx::Bitmap::Create(panel.width(), panel.height()));
  Resources& resources = resources_.emplace();
  resources.picture = std::move(picture);
  // Without the font the keys are blank, but they work.
  resources.fontFile = ReadFirmwareVolumeFile(kCaptionFontFile).valueOr({});
  IgnoreError(resources.fonts.AddTypeface(resources.fontFile));

  const efi::GraphicsModeInfo& screen = *drawing_->mode->info;
  left_ = static_cast<uint32_t>(std::max((static_cast<int>(screen.width) - panel.width()) / 2, 0));
  top_ = static_cast<uint32_t>(std::max(static_cast<int>(screen.height) - panel.height() - kBottomClearance, 0));
  return Status::kSuccess;
}

Status ScreenKeyboard::OnRelease() {
  active = false;
  mode_ = efi::OverlayInputMode::kNone;
  resources_.reset();
  return Status::kSuccess;
}

Status ScreenKeyboard::OnShow() {
  if (!resources_) return Status::kNotStarted;
  active = true;
  shift_ = false;
  return Update();
}

Status ScreenKeyboard::OnHide() {
  active = false;
  pressed_ = nullptr;
  return Present(nullptr);
}

Status ScreenKeyboard::OnSetInputMode(efi::OverlayInputMode mode) {
  if (std::exchange(mode_, mode) == mode) return Status::kSuccess;
  shift_ = false;
  return Update();
}

Status ScreenKeyboard::OnGetSize(uint32_t* width, uint32_t* height) {
  *width = static_cast<uint32_t>(caps_.panel().width());
  *height = static_cast<uint32_t>(caps_.panel().height());
  return Status::kSuccess;
}

Status ScreenKeyboard::OnSetPosition(uint32_t, uint32_t top, uint32_t left) {
  top_ = top;
  left_ = left;
  return Status::kSuccess;
}

Status ScreenKeyboard::OnGetPosition(uint32_t, uint32_t* top, uint32_t* left) {
  *top = top_;
  *left = left_;
  return Status::kSuccess;
}

// Setup offers the pointer anew after every report, so reading it here, and not on a timer, misses no click.
Status ScreenKeyboard::OnSetPointer(efi::PointerProtocol* pointer) {
  int32_t x = 0, y = 0, z = 0;
  auto button = efi::PointerButton::kNone;
  const bool over =
      pointer && !IsError(pointer->GetPosition(pointer, &x, &y, &z)) && !IsError(pointer->GetButton(pointer, &button));
  const bool down = over && button == efi::PointerButton::kLeft;
  const bool wasArmed = std::exchange(armed_, over && !down);
  if (!down) return std::exchange(pressed_, nullptr) ? Update() : Status::kSuccess;

  const KeyCap* cap = caps_.At(x - static_cast<int>(left_), y - static_cast<int>(top_));
  if (!wasArmed || !cap || !IsAvailable(*cap)) return Status::kSuccess;
  PressKey(*cap);
  return Update();
}

void ScreenKeyboard::PressKey(const KeyCap& cap) {
  if (cap.isShift()) {
    shift_ = !shift_;
    return;
  }
  pressed_ = &cap;
  const efi::InputKey key = cap.typed(std::exchange(shift_, false));
  InjectKey({.scanCode = key.scanCode, .character = key.character, .shiftState = efi::kShiftStateValid});
}

Status ScreenKeyboard::OnSetDrawing(efi::GraphicsOutputProtocol* drawing, efi::Boolean) {
  drawing_ = drawing;
  return Status::kSuccess;
}

Status ScreenKeyboard::OnGetPixels(void* pixels) {
  if (!resources_) return Status::kNotStarted;
  Paint();
  std::copy(resources_->picture.pixels().begin(), resources_->picture.pixels().end(),
            static_cast<efi::BltPixel*>(pixels));
  return Status::kSuccess;
}

void ScreenKeyboard::Paint() {
  gfx::Canvas canvas{resources_->picture};
  gfx::Font& font = resources_->fonts.GetFont(nullptr, kCaptionSize);
  KeyCaps::DrawGround(canvas);
  for (const KeyCap& cap : caps_.all()) {
    const bool lit = &cap == pressed_ || (cap.isShift() && shift_);
    KeyCaps::Draw(canvas, font, cap, shift_,
                  !IsAvailable(cap) ? CapLook::kUnavailable
                  : lit             ? CapLook::kLit
                                    : CapLook::kNormal);
  }
}

Status ScreenKeyboard::Present(efi::BltPixel* pixels) {
  if (!drawing_) return Status::kNotReady;
  return drawing_->Blt(drawing_, pixels, efi::BltOperation::kBufferToVideo, 0, 0, left_, top_,
                       static_cast<size_t>(caps_.panel().width()), static_cast<size_t>(caps_.panel().height()), 0);
}

Status ScreenKeyboard::Update() {
  if (!active) return Status::kSuccess;
  Paint();
  return Present(resources_->picture.row(0));
}

}  // namespace

Status StartScreenKeyboard() { return InstallProtocol<efi::OverlayProtocol>(Singleton<ScreenKeyboard>()).status(); }

}  // namespace zorv::board
