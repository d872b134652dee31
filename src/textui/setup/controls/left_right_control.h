// The tab bar: the top-level pages, between which Left and Right switch.
#pragma once

#include <vector>

#include "textui/setup/controls/setup_control.h"

namespace zorv::textui {

class LeftRightControl : public SetupControl {
 public:
  LeftRightControl(TextApplication& application, engine::ControlPtr record);

 private:
  struct Tabs {
    std::vector<engine::PageNumber> pages;
    // That of the current page or of its top-level ancestor.
    std::optional<size_t> selected;
    bool onSubPage = false;
  };

  Tabs FindTabs() const;
  // Between the two arrows.
  int room() const { return area().width - 2; }
  Text LabelOf(engine::PageNumber page) const;

  void DrawContent() override;
  Status OnInput(Action& action) override;
};

}  // namespace zorv::textui
