// The controls that only show text and never take the focus.
#pragma once

#include "textui/popups/memo_control.h"
#include "textui/setup/controls/setup_control.h"

namespace zorv::textui {

// A subtitle, or the text of one of a page's frames.
class MemoStatement : public SetupControl {
 public:
  MemoStatement(TextApplication& application, engine::ControlPtr record,
                efi::TextAlignment alignment = efi::TextAlignment::kLeft, bool scrolls = false);

  // In place of the record's prompt.
  void SetText(efi::HiiHandle strings, efi::StringId text);

  bool AcceptsFocus() const override { return false; }
  Status OnTick() override { return CountDown() ? Status::kSuccess : Status::kUnsupported; }

 private:
  void DrawContent() override;
  Status OnInput(Action& action) override { return memo_.HandleAction(action); }

  MemoControl memo_;
  efi::HiiHandle strings_;
  efi::StringId text_;
};

// A prompt, and a second text in the value column.
class TextControl : public SetupControl {
 public:
  TextControl(TextApplication& application, engine::ControlPtr record);

  bool AcceptsFocus() const override { return false; }
  int GetControlHeight() const override;
  Status OnTick() override { return CountDown() ? Status::kSuccess : Status::kUnsupported; }

 private:
  void DrawContent() override;
  Text SecondText() const;
  CellRect secondArea() const;
};

}  // namespace zorv::textui
