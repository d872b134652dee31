/*
 * Measures how fast the setup screen answers keys, as ratios to one Cairo blend timed first. Every
 * timed step queues a key and runs the processor until a new Blt follows. Timed keys come in
 * opposite pairs, so a round can be repeated, and the halved time stands for one key.
 */
#include "benchmarks/report.h"
#include "tests/support/gui/setup_test.h"

namespace zorv::test {
namespace {

class AdvancedModeBench : public SetupTest {
 protected:
  // From the key to the first frame after it.
  void PressAndDraw(const Key& key) {
    // The count is taken before the key is queued, so an earlier Blt cannot end the wait.
    const size_t blits = faults.calls("Blt");
    keyboard.Queue(key);
    processor.RunUntil([&] { return keyboard.allRead() && faults.calls("Blt") > blits; });
  }

  Seconds TimeOfEither(const Key& there, const Key& back) {
    return Time([&] {
             PressAndDraw(there);
             PressAndDraw(back);
           }) /
           2;
  }
};

TEST_F(AdvancedModeBench, KeysBecomePixels) {
  EnterSetup();
  OpenTab(u"Overclocking");
  const Seconds blend = OneBlend();

  // Discards the areas drawn so far, so that the sum below covers this one key. Overlapping areas
  // count twice: a single one of 1024 x 192 gives 25%, just within the goal.
  display.TakeDrawnAreas();
  PressAndDraw(Key::kDown);
  size_t pixels = 0;
  for (const sim::Display::Area& area : display.TakeDrawnAreas()) pixels += area.width * area.height;
  ReportFigure("Screen copied for a focus move", 100.0 * static_cast<double>(pixels) / (1024 * 768), "%", 25);

  ReportRatio("Focus move", TimeOfEither(Key::kDown, Key::kUp), "one blend", blend, 3);
  ReportRatio("First frame of a tab switch", TimeOfEither(Key::kRight, Key::kLeft), "one blend", blend, 25);
  Settle();
  ReportRatio("Full redraw", Time(RedrawEverything), "one blend", blend, 10);
}

}  // namespace
}  // namespace zorv::test
