// Where the text-mode setup puts prompts and values on an 80-column and on a 100-column screen.
#pragma once

namespace zorv::textui {

struct TextLayout {
  bool wide = false;
  // Between a frame's edge and its text.
  int frameMargin = 2;
  // Of a control's value, from the control's column.
  int valueOffset = 24;
  // Taken off the width at which a prompt wraps.
  int promptMargin = 2;
};

const TextLayout& CurrentTextLayout();

// Selects the text mode and then the layout that suits it.
void ApplyTextLayout();

}  // namespace zorv::textui
