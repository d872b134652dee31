// The system-tuning selector of QxMode. The choice becomes an edit only when it is stored.
#pragma once

#include "gui/pages/info/tuning.h"
#include "gui/pages/page_builder.h"

namespace zorv::gui {

class TuningPanel {
 public:
  TuningPanel();

  const NodePtr& node() const { return panel_; }

  // Shows the profile that is being edited, or "Customized" when its settings were changed elsewhere.
  void LoadTuningProfile();
  void Store() const { SetSystemTuningProfile(selected_); }

 private:
  void Step(int direction);
  void ShowTuningProfile(TuningProfile previous);

  TuningProfile selected_ = TuningProfile::kNormal;
  NodePtr ratings_;
  NodePtr gauge_;
  NodePtr name_;
  NodePtr panel_;
};

}  // namespace zorv::gui
