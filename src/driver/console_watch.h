// Waits for the consoles, which arrive in any order, and puts up the POST screen once they are all there.
#pragma once

#include <array>

#include "base/event.h"

namespace zorv::driver {

class ConsoleWatch {
 public:
  // Leaves no event behind when it fails.
  Status RegisterConsoleNotifies();
  void NoticePresentConsoles() const;

 private:
  enum Console { kGraphics, kConsoleControl, kTextInput, kTextOutput, kConsoleCount };

  void OnConsoleProtocolNotify(Console console);
  bool TakeArrivals(Console console);

  std::array<Event, kConsoleCount> events_;
  std::array<bool, kConsoleCount> arrived_{};
  Event graphicsChanged_;
};

}  // namespace zorv::driver
