// A message with a row of buttons, with a progress bar, or with neither.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "textui/popups/memo_control.h"
#include "textui/popups/popup_control.h"
#include "textui/screen.h"

namespace zorv::textui {

struct MessageBoxOptions {
  efi::MessageBoxType type = efi::MessageBoxType::kNoButtons;
  efi::MessageBoxStyle style = efi::MessageBoxStyle::kNormal;
  // In the bottom of the frame of a box without buttons.
  TextView legend;
  // Strings of the engine, for MessageBoxType::kCustom.
  std::span<const efi::StringId> buttons;
};

class MessageBoxPopup : public PopupControl {
 public:
  explicit MessageBoxPopup(const efi::MessageRecord& message, const MessageBoxOptions& options = {});
  // The box stays on the screen, except during the graphical setup.
  ~MessageBoxPopup() override;

  // These leave the size of the box as it is.
  void SetText(Text text) { memo_.SetText(std::move(text)); }
  void SetLegend(TextView legend) { legend_ = legend; }
  void SetProgress(size_t percent);

  std::optional<uint8_t> answer() const { return answer_; }

  // Also flushes.
  Status Draw() override;
  Status HandleAction(Action& action) override;

 private:
  efi::MessageBoxType buttonLayout() const { return efi::ButtonsOf(type_); }
  int ButtonRows() const;
  int WidthFor(TextView text) const;
  // From the left edge of a box of that width.
  int ButtonOffset(size_t index, int width) const;
  bool ButtonsFit(int width) const;
  void DrawButtons() const;
  void DrawProgress() const;
  void DrawLegend() const;

  efi::MessageBoxType type_;
  Text legend_;
  std::vector<Text> buttons_;
  MemoControl memo_;
  SavedScreen saved_;
  int percent_ = 0;
  uint8_t selected_ = 0;
  std::optional<uint8_t> answer_;
};

}  // namespace zorv::textui
