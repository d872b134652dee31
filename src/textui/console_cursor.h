// The console's own blinking cursor, which a text entry borrows.
#pragma once

#include "textui/cells.h"

namespace zorv::textui {

// Gives the cursor back as visible or hidden as it was found.
class ConsoleCursor {
 public:
  ConsoleCursor();
  ConsoleCursor(const ConsoleCursor&) = delete;
  ~ConsoleCursor();

  // A flush that writes anything hides it again.
  void ShowAt(CellPosition cell, Attribute attribute) const;

 private:
  bool wasVisible_;
};

}  // namespace zorv::textui
