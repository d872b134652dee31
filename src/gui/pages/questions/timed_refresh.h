// Reads a question's value again at the interval that its form asks for.
#pragma once

#include "engine/forms/records.h"

namespace zorv::gui {

class TimedRefresh {
 public:
  explicit TimedRefresh(engine::ControlPtr control);

  // Once a second. Says whether the value may have changed.
  bool Tick();
  // A reading is not kept up while its page is hidden, so it is read again as soon as the page shows, and the count
  // starts anew.
  bool OnPageShown();

 private:
  bool ReadSensor() const;

  engine::ControlPtr control_;
  int seconds_;  // 0 for never.
  int remaining_;
};

}  // namespace zorv::gui
