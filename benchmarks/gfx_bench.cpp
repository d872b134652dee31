/*
 * Compares the canvas with Cairo on equal drawing jobs, and the JPEG decoder with libjpeg-turbo.
 * Each drawing job prepares its inputs first and hands two closures to Compare, which times them
 * and keeps the ratio. The ratios gather in the fixture, and the test ends by reporting their
 * geometric mean, so it must run the jobs before that.
 */
#include "benchmarks/report.h"
#include "gfx/canvas.h"
#include "gfx/decoders.h"
#include "gfx/font.h"
#include "sim/hii/firmware_volume.h"
#include "tests/gfx/cairo_reference.h"
#include "tests/gfx/jpeg_reference.h"
#include "tests/support/core/matchers.h"

namespace zorv::test {
namespace {

using namespace gfx;

// Both constants have the same red, green and blue; the alpha differs, 0xFF against 0x80.
constexpr Color kSolid = 0xFF2DD4BF;
constexpr Color kTranslucent = 0x802DD4BF;

class CanvasBench : public testing::Test {
 protected:
  void Compare(std::string_view what, const std::function<void()>& ours, const std::function<void()>& theirs) {
    // In turns, so that a busy spell of the computer cannot fall on one side alone.
    const Seconds times[] = {Time(ours), Time(theirs), Time(ours), Time(theirs)};
    // The better of two times counts for each side. With 2.6 and 2.0 ms against Cairo's 2.1 and
    // 2.0 ms, the ratio is 1.0, and the slow 2.6 is ignored.
    ratios.push_back(ReportRatio(what, std::min(times[0], times[2]), "Cairo", std::min(times[1], times[3]), 1.25));
  }

  void CompareFill(std::string_view what, Color color) {
    // Cairo's source is set outside the timed closure, so its round holds the painting alone.
    cairo.Use(color);
    Compare(
        what, [&] { canvas.DrawColor(color); }, [&] { cairo_paint(cairo); });
  }

  void CompareBlit(std::string_view what, Bitmap source) {
    cairo.Use(source);
    Compare(
        what, [&] { canvas.DrawBitmap(source, PointF{}); }, [&] { cairo_paint(cairo); });
  }

  void CompareStretch() {
    Bitmap source = TranslucentPicture(640, 480);
    Compare(
        "Stretched blit", [&] { canvas.DrawBitmap(source, screen.bounds()); },
        [&] { cairo.Stretch(source, screen.bounds()); });
  }

  void CompareButtons() {
    constexpr float kRadius = 6;
    std::vector<RectF> buttons;
    // Eight columns 128 apart and twenty rows 38 apart, which fill 1024 x 760 of the screen.
    // Button 9 lies in column 1 of row 1, at (128, 38).
    for (int i = 0; i < 8 * 20; ++i) buttons.emplace_back(Rect::At(i % 8 * 128, i / 8 * 38, 120, 30));
    cairo_set_line_width(cairo, 1);
    const auto ours = [&] {
      for (const RectF& button : buttons) {
        canvas.DrawRoundRect(button, kRadius, Fill(kTranslucent));
        // A line of width 1 is centred on its path. Half a pixel inward, it covers whole pixels
        // along the straight edges instead of two half-covered rows.
        canvas.DrawRoundRect(button.Inset(0.5f), kRadius, Stroke(kSolid));
      }
    };
    Compare("Rounded rectangles", ours, [&] {
      for (const RectF& button : buttons) {
        cairo.Use(kTranslucent);
        cairo.AddRoundRect(button, kRadius);
        cairo_fill(cairo);
        cairo.Use(kSolid);
        cairo.AddRoundRect(button.Inset(0.5f), kRadius);
        cairo_stroke(cairo);
      }
    });
  }

  void CompareText() {
    constexpr int kSize = 14;
    constexpr int kLineHeight = 19;
    const std::string line =
        "Enables or disables booting with the least set of devices needed to launch the active boot option. "
        "It has no effect on legacy options.";
    const Text text = Widen(line);
    const Bytes file = sim::ReadBuiltFile(Cairo::kFontFile);
    FontLibrary library;
    Font& font = library.GetFont(*library.AddTypeface(file), kSize);
    cairo.UseFont(kSize);
    cairo.Use(kSolid);
    const auto ours = [&] {
      // Baselines run from 19 to 760, which makes 40 lines on a screen 768 high.
      for (int y = kLineHeight; y < screen.height(); y += kLineHeight)
        canvas.DrawText(text, {8, y}, font, Fill(kSolid));
    };
    Compare("A page of cached text", ours, [&] {
      for (int y = kLineHeight; y < screen.height(); y += kLineHeight) {
        cairo_move_to(cairo, 8, y);
        cairo_show_text(cairo, line.c_str());
      }
    });
  }

  // The canvas and Cairo are constructed from the screen, so it has to be declared before them.
  Bitmap screen = Picture(1024, 768);
  Canvas canvas{screen};
  Cairo cairo{screen};
  std::vector<double> ratios;
};

TEST_F(CanvasBench, AgainstCairo) {
  CompareFill("Opaque fill", kSolid);
  CompareFill("Translucent fill", kTranslucent);
  CompareBlit("Opaque copy", Picture(1024, 768));
  CompareBlit("Alpha blit", TranslucentPicture(1024, 768));
  CompareStretch();
  CompareButtons();
  CompareText();

  double logarithms = 0;
  // Averaging logarithms weighs a gain and a loss alike: ratios of 0.5 and 2 give 1, where a plain
  // mean would give 1.25.
  for (const double ratio : ratios) logarithms += std::log(ratio);
  ReportFigure("Drawing against Cairo, geometric mean", std::exp(logarithms / ratios.size()), "x", 1);
}

TEST(JpegBench, AgainstLibjpegTurbo) {
  // libjpeg-turbo reads this variable when it first detects the processor's SIMD support, so it
  // has to be set before the library is used.
  setenv("JSIMD_FORCENONE", "1", 1);
  // Grain gives the file the detail of a photograph.
  Bitmap photo = Picture(1920, 1080);
  // Adds the same noise to the three colour channels: a draw of 5 flips the bits of 0x050505. It
  // stays within the low four bits of each and leaves the alpha alone.
  for (Pixel& pixel : photo.pixels()) pixel ^= std::rand() % 16 * 0x010101;
  const Bytes file = EncodeJpeg(photo);
  ReportRatio("Decoding a 1920 x 1080 JPEG", Time([&] { ASSERT_OK(DecodeJpeg(file)); }), "libjpeg-turbo without SIMD",
              Time([&] { ReferenceDecodeJpeg(file); }), 2);
}

}  // namespace
}  // namespace zorv::test
