#include "gfx/canvas.h"
#include "gui/framework/images/fonts.h"
#include "gui/framework/images/offscreen_surface.h"
#include "gui/framework/widgets/text_layout.h"
#include "sim/machine.h"
#include "tests/fuzz/harness.h"

namespace zorv::test {

// A form's strings come from any driver, with colour escapes, control characters and broken surrogates in them.
FUZZ_TARGET(label_text) {
  if (input.empty()) return;
  sim::Machine::Get();
  const gui::TextLayout layout{TextFromBytes(input.subspan(1))};
  gfx::Font& font = gui::GetFont(14);
  gui::COffscreenSurface surface{64, 20};
  for (const bool atWords : {false, true}) {
    for (const auto line : layout.BreakLines(font, input[0], atWords))
      layout.DrawLine(surface.canvas(), line, {0, 15}, font, {}, gui::TextLayout::Colors::kFromEscapes);
  }
}

}  // namespace zorv::test
