// A box in which one text or password is typed.
#pragma once

#include <optional>

#include "textui/popups/popup_control.h"
#include "textui/popups/text_entry.h"
#include "textui/screen.h"

namespace zorv::textui {

class PopupEditBox : public PopupControl {
 public:
  PopupEditBox(TextView prompt, TextEntry entry);
  // Puts back the screen under the box.
  ~PopupEditBox() override;

  // Runs until Enter, which gives the text, or Escape, which gives kAborted.
  Result<Secret> Run();

  Status Draw() override;
  Status HandleAction(Action& action) override;

 private:
  TextEntry entry_;
  int entryRows_;
  CellPosition cursor_;
  std::optional<bool> accepted_;
  SavedScreen saved_ = SaveScreen();
};

}  // namespace zorv::textui
