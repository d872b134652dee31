// What the controls of a text-mode setup page share: their record and its condition, the focus, the prompt column and
// the value column, the refresh countdown, and the storing of an edited value.
#pragma once

#include "engine/forms/records.h"
#include "engine/questions/conditions.h"
#include "textui/color_scheme.h"
#include "textui/control_base.h"

namespace zorv::textui {

class TextApplication;

class SetupControl : public ControlBase {
 public:
  SetupControl(TextApplication& application, engine::ControlPtr record);

  const engine::ControlRecord& record() const { return *record_; }
  bool focused() const { return focused_; }
  // An edit is under way or a popup is open.
  bool editing() const { return editing_; }

  bool IsShown() const;
  virtual bool AcceptsFocus() const;
  // Losing the focus ends an edit.
  virtual void SetFocus(bool focused);
  // The rows that its texts need at its present width.
  virtual int GetControlHeight() const;

  // Both keep to the rules of every control, and leave the rest to the three functions below.
  Status Draw() override;
  Status HandleAction(Action& action) override;

  // kSuccess asks for a redraw.
  virtual Status OnTick();

 protected:
  // By default the prompt, over the whole width.
  virtual void DrawContent();
  // A key or a mouse event.
  virtual Status OnInput(Action&) { return Status::kUnsupported; }

  TextApplication& application() const { return application_; }
  // As it was when the control was created in its frame.
  const ColorScheme& scheme() const { return scheme_; }
  void SetEditing(bool editing) { editing_ = editing; }

  // Enter, or a selection with the mouse inside the control.
  bool IsSelection(const Action& action) const;
  // Counts a tick, and tells when a refresh is due.
  bool CountDown();

  Text Prompt() const;
  int promptWidth() const;
  CellRect valueArea() const;
  static int RowsFor(TextView text, int width);

  // The control's background under that foreground, or under grey while its condition says so.
  Attribute Unfocused(Attribute foreground) const;
  Attribute ValueColors() const;
  // Cut on one row, wrapped on several.
  static void DrawText(CellRect area, TextView text, Attribute attribute);
  void DrawPrompt(Attribute attribute) const;
  void DrawPrompt() const;

  Status StoreNumber(uint64_t value) const;
  void ShowError(efi::StringId message) const;

 private:
  TextApplication& application_;
  engine::ControlPtr record_;
  ColorScheme scheme_ = CurrentColorScheme();
  bool focused_ = false;
  bool editing_ = false;
  bool grayed_ = false;
  uint8_t countdown_;
};

}  // namespace zorv::textui
