// A text question, edited in a popup.
#pragma once

#include "textui/setup/controls/setup_control.h"

namespace zorv::textui {

class StringControl : public SetupControl {
 public:
  using SetupControl::SetupControl;

  int GetControlHeight() const override;

 private:
  void DrawContent() override;
  Status OnInput(Action& action) override;
};

}  // namespace zorv::textui
