#include "post/post_screen_protocol.h"

#include <algorithm>

#include "base/firmware.h"
#include "engine/hii/glyphs.h"
#include "engine/state.h"
#include "post/flow/main_procedure.h"
#include "post/post_add_on.h"
#include "post/post_state.h"
#include "post/screen/bgrt.h"
#include "post/screen/graphics.h"
#include "post/screen/post_screen.h"
#include "post/screen/progress_bar.h"
#include "textui/popups/dialogs.h"
#include "textui/post_text.h"

namespace zorv::post {
namespace {

using efi::MessageBoxHotKey;
using efi::MessageBoxType;
using efi::PostAddOnProtocol;
using efi::StringId;
using engine::PostStatus;

constexpr size_t kTextLineHeight = 19;

// Puts the text POST screen back after a box: its pixels, logo included, and our record of what the console shows.
class PostScreenBackup {
 public:
  PostScreenBackup() {
    const std::optional<Resolution> screen = GetScreenResolution();
    if (engine::State().postStatus != PostStatus::kTextScreen || !screen) return;
    pixels_ = ReadScreen({0, 0, screen->width, screen->height}).valueOr({});
    active_ = textui::SaveScreen();
    if (active_) shadow_ = std::make_unique<textui::ScreenBuffer>(*textui::ShadowScreen());
  }

  ~PostScreenBackup() {
    if (pixels_.empty() || !active_) return;
    BltImage(pixels_, {});
    textui::CopyToActiveScreen(active_);
    *textui::ShadowScreen() = *shadow_;
  }

 private:
  gfx::Bitmap pixels_;
  textui::SavedScreen active_;
  std::unique_ptr<textui::ScreenBuffer> shadow_;
};

template <typename Member, typename TextVersion, typename... Arguments>
Status Forward(Member PostAddOnProtocol::*member, TextVersion textVersion, Arguments... arguments) {
  if (PostAddOnProtocol* addOn = ConnectPostAddOn()) return (addOn->*member)(arguments...);
  return textVersion(arguments...);
}

template <typename... Arguments>
Status ForwardDialog(Arguments... arguments) {
  if (!System().conOut) return Status::kNotReady;
  // The box covers part of the logo, and the logo is not drawn again.
  InvalidateBgrt();
  return Forward(arguments...);
}

Status WriteMessage(const char16_t* message, std::optional<textui::PostTextMode> mode) {
  if (!Post().messagesEnabled) return Status::kUnsupported;
  if (!System().conOut) return Status::kNotReady;
  if (!mode) return Status::kUnsupported;
  if (!message) return Status::kInvalidParameter;
  textui::WritePostText(message, *mode);
  return Status::kSuccess;
}

Status ShowTextBoxOverPostScreen(const char16_t* title, const char16_t* message, MessageBoxType type, uint8_t* answer) {
  const PostScreenBackup backup;
  return textui::ShowTextMessageBox(title, message, type, answer);
}

namespace member {

Status EFIAPI DisplayPostMessage(const char16_t* message) {
  return WriteMessage(message, textui::PostTextMode::kNewLine);
}

Status EFIAPI DisplayPostMessageEx(const char16_t* message, uint64_t mode) {
  if (mode != efi::kPostMessageAtCursor) return WriteMessage(message, std::nullopt);
  return WriteMessage(message, textui::PostTextMode::kAtCursor);
}

Status EFIAPI DisplayGraphicsText(const char16_t* text, int64_t x, int64_t y, uint32_t placement,
                                  efi::BltPixel foreground, efi::BltPixel background) {
  if (!System().conOut) return Status::kNotReady;
  if (!LocateGraphicsOutput() || IsError(engine::LocateHiiProtocols()) || !GetScreenResolution() ||
      !Post().logoShown()) {
    return Status::kUnsupported;
  }
  if (!text) return Status::kInvalidParameter;
  if (*text == 0) return Status::kSuccess;

  engine::RenderedText line = TRY(engine::RenderStringToImage(text, foreground, background));
  const std::span pixels{reinterpret_cast<gfx::Pixel*>(line.pixels.data()), line.pixels.size() / sizeof(gfx::Pixel)};
  const size_t height = std::min(line.height, kTextLineHeight);
  BltImage(gfx::Bitmap::Over(pixels, static_cast<int>(line.width), static_cast<int>(height)),
           {efi::Placement{placement}, x, y});
  return Status::kSuccess;
}

Status EFIAPI DisplayMessageBox(const char16_t* title, const char16_t* message, MessageBoxType type, uint8_t* answer) {
  return ForwardDialog(&PostAddOnProtocol::DisplayMessageBox, ShowTextBoxOverPostScreen, title, message, type, answer);
}

Status EFIAPI SwitchToPostScreen() {
  if (!Post().messagesEnabled || !Post().logoShown() || !LocateGraphicsOutput()) return Status::kUnsupported;
  Post().quietBoot = QuietBoot::kOff;
  textui::ClearGraphicsScreen();
  InvalidateBgrt();
  textui::MarkAllRowsDirty();
  textui::FlushScreen();
  DrawTextPostScreen();
  return Status::kSuccess;
}

Status EFIAPI SetPostCursorPosition(size_t column, size_t row) {
  if (column >= static_cast<size_t>(textui::ScreenColumns()) || row >= static_cast<size_t>(textui::ScreenRows())) {
    return Status::kUnsupported;
  }
  textui::PostText().cursor = {static_cast<int>(column), static_cast<int>(row)};
  return Status::kSuccess;
}

Status EFIAPI GetPostCursorPosition(size_t* column, size_t* row) {
  if (!column || !row) return Status::kInvalidParameter;
  *column = std::min(textui::PostText().cursor.column, textui::ScreenColumns() - 1);
  *row = std::min(textui::PostText().cursor.row, textui::ScreenRows() - 1);
  return Status::kSuccess;
}

Status EFIAPI InitProgressBar(size_t x, size_t y, size_t width, size_t height, size_t steps) {
  return Forward(&PostAddOnProtocol::InitProgressBar, post::InitProgressBar, x, y, width, height, steps);
}

Status EFIAPI AdvanceProgressBar() { return Forward(&PostAddOnProtocol::AdvanceProgressBar, post::AdvanceProgressBar); }

uint32_t EFIAPI GetPostStatus() { return static_cast<uint32_t>(engine::State().postStatus); }

Status EFIAPI DisplayTimedMessageBox(const char16_t* title, const char16_t* message, uint64_t seconds,
                                     efi::EventHandle* timer) {
  return ForwardDialog(&PostAddOnProtocol::DisplayTimedMessageBox, textui::ShowTextTimedMessageBox, title, message,
                       seconds, timer);
}

Status EFIAPI SetPostAttribute(uint8_t attribute) {
  textui::PostText().attribute = attribute;
  return Status::kSuccess;
}

Status EFIAPI DisplayPopupMenu(efi::HiiHandle strings, StringId title, StringId help, efi::PopupMenuItem* items,
                               uint16_t itemCount, uint16_t* selection) {
  if (engine::State().postStatus < PostStatus::kWaitingForKeys) return Status::kNotReady;
  return ForwardDialog(&PostAddOnProtocol::DisplayPopupMenu, textui::ShowTextPopupMenu, strings, title, help, items,
                       itemCount, selection);
}

Status EFIAPI DisplayMessageBoxEx(const char16_t* title, const char16_t* message, const char16_t* legend,
                                  uint32_t style, MessageBoxType type, const StringId* buttons, uint16_t buttonCount,
                                  const MessageBoxHotKey* hotKeys, uint16_t hotKeyCount, uint8_t* answer,
                                  MessageBoxHotKey* key) {
  return ForwardDialog(&PostAddOnProtocol::DisplayMessageBoxEx, textui::ShowTextMessageBoxEx, title, message, legend,
                       style, type, buttons, buttonCount, hotKeys, hotKeyCount, answer, key);
}

Status EFIAPI DisplayProgressBox(efi::ProgressPhase phase, const char16_t* title, const char16_t* message,
                                 char16_t* legend, size_t percent, void** box, MessageBoxHotKey* key) {
  return ForwardDialog(&PostAddOnProtocol::DisplayProgressBox, textui::ShowTextProgressBox, phase, title, message,
                       legend, percent, box, key);
}

Status EFIAPI GetPostAttribute(uint8_t* attribute) {
  if (!attribute) return Status::kInvalidParameter;
  *attribute = textui::PostText().attribute;
  return Status::kSuccess;
}

Status EFIAPI DisplayInputBox(efi::HiiHandle strings, StringId title, const efi::InputBoxItem* items,
                              uint16_t itemCount, efi::InputKeyCallback acceptKey) {
  return ForwardDialog(&PostAddOnProtocol::DisplayInputBox, textui::ShowTextInputBox, strings, title, items, itemCount,
                       acceptKey);
}

}  // namespace member
}  // namespace

efi::PostScreenProtocol& PostScreen() {
  static constinit efi::PostScreenProtocol table{
      .EnterSetupOrBoot = EnterSetupOrBoot,
      .DisplayPostMessage = member::DisplayPostMessage,
      .DisplayPostMessageEx = member::DisplayPostMessageEx,
      .DisplayGraphicsText = member::DisplayGraphicsText,
      .DisplayMessageBox = member::DisplayMessageBox,
      .SwitchToPostScreen = member::SwitchToPostScreen,
      .SetPostCursorPosition = member::SetPostCursorPosition,
      .GetPostCursorPosition = member::GetPostCursorPosition,
      .InitProgressBar = member::InitProgressBar,
      .AdvanceProgressBar = member::AdvanceProgressBar,
      .GetPostStatus = member::GetPostStatus,
      .DisplayTimedMessageBox = member::DisplayTimedMessageBox,
      .SetPostAttribute = member::SetPostAttribute,
      .DisplayPopupMenu = member::DisplayPopupMenu,
      .DisplayMessageBoxEx = member::DisplayMessageBoxEx,
      .DisplayProgressBox = member::DisplayProgressBox,
      .GetPostAttribute = member::GetPostAttribute,
      .DisplayInputBox = member::DisplayInputBox,
  };
  return table;
}

}  // namespace zorv::post
