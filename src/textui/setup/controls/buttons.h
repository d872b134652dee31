// The controls that show a prompt and do something when they are selected.
#pragma once

#include "textui/setup/controls/setup_control.h"

namespace zorv::textui {

// Takes Enter, and does nothing with it.
class PromptOnlyControl : public SetupControl {
 public:
  using SetupControl::SetupControl;
  Status OnTick() override { return Status::kUnsupported; }

 private:
  Status OnInput(Action& action) override;
};

class ResetButtonControl : public SetupControl {
 public:
  using SetupControl::SetupControl;
  Status OnTick() override { return Status::kUnsupported; }

 private:
  Status OnInput(Action& action) override;
};

class ActionControl : public SetupControl {
 public:
  using SetupControl::SetupControl;
  Status OnTick() override;

 private:
  Status OnInput(Action& action) override;
};

class SubmenuControl : public SetupControl {
 public:
  using SetupControl::SetupControl;
  Status OnTick() override { return Status::kUnsupported; }

 private:
  void DrawContent() override;
  Status OnInput(Action& action) override;
};

}  // namespace zorv::textui
