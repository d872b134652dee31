// Every operation that Cairo has too, drawn by both. Away from edges they agree to within rounding. On an edge Cairo
// samples 15 rows of each pixel where we compute its area, so single edge pixels differ by up to an eighth.
#include "gfx/canvas.h"
#include "gfx/font.h"
#include "sim/hii/firmware_volume.h"
#include "tests/gfx/cairo_reference.h"
#include "tests/gfx/pictures.h"
#include "tests/support/core/matchers.h"

namespace zorv::test {
namespace {

using namespace gfx;

constexpr Difference kRounding{2, 0.25};
constexpr Difference kFiltering{4, 0.5};
// An eighth of the 255 steps of a channel is about 32.
constexpr Difference kEdges{32, 0.25};

constexpr Color kTeal = 0xFF2DD4BF;
constexpr Color kGlass = 0x90FBBF24;
// The points visit every second tip, so the edges cross and the middle is wound twice.
constexpr PointF kStar[] = {{60, 4}, {88, 86}, {12, 33}, {108, 33}, {32, 86}};
constexpr PointF kCurve[] = {{6, 84}, {6, 70}, {30, 70}, {52, 41}, {70, 38}, {76, 80}, {82, 12}, {115, 12}};

// Holds two equal bitmaps, one for each library. A test makes the same drawing on both, and
// ExpectAlike then compares them.
class CairoSheet : public testing::Test {
 protected:
  // Cairo turns curves into lines that may stray by 0.1 pixel by default. The tighter value keeps
  // that error out of the comparison.
  void SetUp() override { cairo_set_tolerance(cairo, 0.02); }

  void ExpectAlike(Difference tolerance) {
    const Difference difference = Compare(ours, theirs);
    EXPECT_LE(difference.largest, tolerance.largest);
    EXPECT_LE(difference.mean, tolerance.mean);
    // Two untouched sheets would agree perfectly, so ours must also differ from the background by
    // more than twice the tolerance, which is over 64 for kEdges.
    EXPECT_GT(Compare(ours, Background()).largest, 2 * tolerance.largest) << "nothing was drawn";
  }

  // The background is translucent, so the blending of the destination's alpha is compared as well.
  static Bitmap Background() { return Plain(121, 90, 0xC0202830); }

  // Without a current point, cairo_line_to acts as a move, so the first point starts the path.
  void AddLines(std::span<const PointF> points) {
    for (const PointF point : points) cairo_line_to(cairo, point.x, point.y);
  }
  void CairoFill(Color color) {
    cairo.Use(color);
    cairo_fill(cairo);
  }
  void CairoStroke(Color color, double width) {
    cairo.Use(color);
    cairo_set_line_width(cairo, width);
    cairo_stroke(cairo);
  }
  // Cairo turns about the origin only, so the centre is moved there and back. It also wants
  // radians where the canvas takes degrees.
  void RotateBoth(float degrees) {
    canvas.Rotate(degrees, {60, 45});
    cairo_translate(cairo, 60, 45);
    cairo_rotate(cairo, degrees * std::numbers::pi / 180);
    cairo_translate(cairo, -60, -45);
  }

  // The canvas and the context refer to these bitmaps, so the bitmaps have to be declared, and
  // thus constructed, before them.
  Bitmap ours = Background();
  Bitmap theirs = Background();
  Canvas canvas{ours};
  Cairo cairo{theirs};
  Bitmap photo = Picture(50, 37);
  Bitmap glass = TranslucentPicture(50, 37);
};

TEST_F(CairoSheet, Rectangles) {
  // One rectangle on whole pixels, one on fractions, and one that leaves the sheet on both sides
  // and is half a pixel high.
  for (const RectF rect : {RectF{3, 4, 50, 30}, RectF{20.25, 10.5, 99.75, 61.25}, RectF{-9, 70, 300, 70.5}}) {
    canvas.DrawRect(rect, Fill(kGlass));
    cairo.AddRect(rect);
    CairoFill(kGlass);
  }
  // A line of width 1 centred on 60.5 covers 60 to 61 exactly, so no partly covered pixels loosen
  // the tolerance.
  canvas.DrawRect({60.5, 40.5, 110.5, 80.5}, Stroke(kTeal));
  cairo.AddRect({60.5, 40.5, 110.5, 80.5});
  CairoStroke(kTeal, 1);
  canvas.DrawColor(0x20FFFFFF);
  cairo.Use(0x20FFFFFF);
  cairo_paint(cairo);
  ExpectAlike({3, 0.25});
}

TEST_F(CairoSheet, RoundedRectangles) {
  canvas.DrawRoundRect({5, 5, 70, 40}, 9, Fill(kTeal));
  cairo.AddRoundRect({5, 5, 70, 40}, 9);
  CairoFill(kTeal);
  canvas.DrawRoundRect({30.5, 20.5, 130.5, 60.5}, 12, Stroke(kGlass, 3));
  cairo.AddRoundRect({30.5, 20.5, 130.5, 60.5}, 12);
  CairoStroke(kGlass, 3);
  // The canvas must limit the radius of 99 to half the height of 20. Cairo's helper does not, so
  // it is given the resulting 10.
  canvas.DrawRoundRect({-8, 66, 50, 86}, 99, Fill(kGlass));
  cairo.AddRoundRect({-8, 66, 50, 86}, 10);
  CairoFill(kGlass);
  ExpectAlike(kEdges);
}

TEST_F(CairoSheet, LinesAndPolylines) {
  canvas.DrawPolyline(kCurve, Stroke(kGlass, 4));
  AddLines(kCurve);
  CairoStroke(kGlass, 4);
  canvas.DrawLine({-20, 3}, {140, 30}, Stroke(kTeal));
  AddLines({{PointF{-20, 3}, PointF{140, 30}}});
  CairoStroke(kTeal, 1);
  ExpectAlike(kEdges);
}

TEST_F(CairoSheet, CurvedPath) {
  Path path;
  path.MoveTo({10, 80});
  path.CubicTo({-30, -20}, {100, -10}, {110, 40});
  path.QuadTo({50, 40}, {80, 85});
  canvas.DrawPath(path, Fill(kTeal));
  cairo_move_to(cairo, 10, 80);
  cairo_curve_to(cairo, -30, -20, 100, -10, 110, 40);
  // Cairo has no quadratic curves. Each cubic control point lies two thirds of the way from an end
  // to the quadratic one: from (110, 40) towards (50, 40) gives (70, 40), and from (80, 85) gives
  // (60, 55).
  cairo_curve_to(cairo, 70, 40, 60, 55, 80, 85);
  CairoFill(kTeal);
  ExpectAlike(kEdges);
}

// Summing areas counts twice what two windings cover, which shows in the one pixel where two edges cross.
TEST_F(CairoSheet, SelfCrossingPathIsFilledByWinding) {
  canvas.DrawPath(Path::Polyline(kStar), Fill(kGlass));
  AddLines(kStar);
  CairoFill(kGlass);
  ExpectAlike({48, 0.25});
}

TEST_F(CairoSheet, ShapesUnderAMatrixAndRestore) {
  // Transformations are applied in the same order on both sides, since rotating, moving and
  // scaling do not commute.
  canvas.Save();
  cairo_save(cairo);
  RotateBoth(24);
  canvas.Translate(20, 10);
  cairo_translate(cairo, 20, 10);
  canvas.Scale(2, 1.5);
  cairo_scale(cairo, 2, 1.5);
  canvas.DrawRect({0, 0, 20, 20}, Fill(kTeal));
  cairo.AddRect({0, 0, 20, 20});
  CairoFill(kTeal);
  // Cairo also sends its pen through the matrix, so this outline is thicker across than down, and
  // the canvas has to do the same.
  canvas.DrawRoundRect({24, 8, 44, 40}, 5, Stroke(kGlass, 2));
  cairo.AddRoundRect({24, 8, 44, 40}, 5);
  CairoStroke(kGlass, 2);
  canvas.Restore();
  cairo_restore(cairo);
  // Drawn at plain coordinates, which shows that Restore brought the old matrix back.
  canvas.DrawRect({2, 70, 20, 88}, Fill(kTeal));
  cairo.AddRect({2, 70, 20, 88});
  CairoFill(kTeal);
  ExpectAlike(kEdges);
}

// Intersects a plain, a rounded and a turned clip, then fills everything, so that the shape seen
// is the clip itself.
TEST_F(CairoSheet, NestedClips) {
  canvas.ClipRect({15, 8, 100, 90});
  cairo.AddRect({15, 8, 100, 90});
  cairo_clip(cairo);
  canvas.ClipPath(Path::RoundRect({5, 15, 110, 80}, 30));
  cairo.AddRoundRect({5, 15, 110, 80}, 30);
  cairo_clip(cairo);
  RotateBoth(30);
  canvas.ClipRect({0, 25, 121, 65});
  cairo.AddRect({0, 25, 121, 65});
  cairo_clip(cairo);
  // The rotation is undone by its opposite, since restoring a saved state would drop the clips
  // too.
  RotateBoth(-30);
  canvas.DrawColor(kGlass);
  cairo.Use(kGlass);
  cairo_paint(cairo);
  canvas.DrawBitmap(photo, PointF{20, 10});
  cairo.Use(photo, 20, 10);
  cairo_paint(cairo);
  ExpectAlike(kEdges);
}

TEST_F(CairoSheet, BitmapsWholeAndInPart) {
  canvas.DrawBitmap(photo, PointF{-7, -3});
  cairo.Use(photo, -7, -3);
  cairo_paint(cairo);
  canvas.DrawBitmap(glass, PointF{30, 20});
  cairo.Use(glass, 30, 20);
  cairo_paint(cairo);
  // An alpha of 102 out of 255 is the 0.4 that Cairo is given below.
  canvas.DrawBitmap(photo, PointF{90, 60}, {.alpha = 102});
  cairo.Use(photo, 90, 60);
  cairo_paint_with_alpha(cairo, 0.4);
  // The part reaches beyond the bitmap, where there is nothing to draw.
  canvas.DrawBitmap(glass, Rect{10, 20, 70, 60}, RectF{5, 60, 65, 100});
  // Column 10 of the bitmap lands on 5 and row 20 on 60, so its origin belongs at (-5, 40). Both
  // rectangles measure 60 by 40, so nothing is scaled.
  cairo.Use(glass, -5, 40);
  cairo.AddRect({5, 60, 65, 100});
  cairo_fill(cairo);
  ExpectAlike(kRounding);
}

TEST_F(CairoSheet, StretchedBitmaps) {
  // The photo is enlarged 2.2 times across and the glass shrunk to 0.7, so filtering is compared
  // in both directions.
  canvas.DrawBitmap(photo, RectF{-10, 4, 100, 70});
  cairo.Stretch(photo, {-10, 4, 100, 70});
  canvas.DrawBitmap(glass, RectF{80, 55, 115, 84});
  cairo.Stretch(glass, {80, 55, 115, 84});
  ExpectAlike(kFiltering);
}

TEST_F(CairoSheet, RotatedBitmap) {
  RotateBoth(48);
  canvas.DrawBitmap(glass, RectF{25, 20, 95, 70});
  cairo.Stretch(glass, {25, 20, 95, 70});
  ExpectAlike(kEdges);
}

TEST_F(CairoSheet, RadialGradient) {
  // The gradient ends in a fully clear colour, so the rectangle's corners, which lie beyond the
  // radius of 48, keep the background.
  canvas.DrawRect({10, 10, 110, 80}, {.color = kTeal, .gradient = RadialGradient{{50, 45}, 48, 0x00FF0000}});
  cairo_pattern_t* gradient = cairo_pattern_create_radial(50, 45, 0, 50, 45, 48);
  cairo_pattern_add_color_stop_rgba(gradient, 0, 0x2D / 255.0, 0xD4 / 255.0, 0xBF / 255.0, 1);
  cairo_pattern_add_color_stop_rgba(gradient, 1, 1, 0, 0, 0);
  cairo_set_source(cairo, gradient);
  cairo_pattern_destroy(gradient);
  cairo.AddRect({10, 10, 110, 80});
  cairo_fill(cairo);
  ExpectAlike(kFiltering);
}

class CairoTextSheet : public CairoSheet {
 protected:
  // One letter at a time on whole pixels, since Cairo neither kerns nor places glyphs in between.
  void DrawLetters(int size, int baseline) {
    // Hinting fits glyphs to the pixel grid, so it is asked for only while the matrix keeps the
    // axes.
    cairo.UseFont(size, canvas.matrix().keepsAxes());
    cairo.Use(kTeal);
    int x = 4;
    for (const std::string letter : {"Z", "o", "g", "8", "&"}) {
      canvas.DrawText(Widen(letter), {x, baseline}, library.GetFont(typeface, size), Fill(kTeal));
      cairo_move_to(cairo, x, baseline);
      if (canvas.matrix().keepsAxes()) {
        cairo_show_text(cairo, letter.c_str());
      } else {
        // Under a rotation the outlines are filled as a path, like the other shapes here.
        cairo_text_path(cairo, letter.c_str());
        cairo_fill(cairo);
      }
      // At size 32 the step is 24, so the fifth letter starts at 100 and still fits the sheet's
      // 121 columns.
      x += size * 3 / 4;
    }
  }

  // Members are constructed in this order: the typeface is made from the file and added to the
  // library, so both must come first.
  Bytes file = sim::ReadBuiltFile(Cairo::kFontFile);
  FontLibrary library;
  Typeface* typeface = *library.AddTypeface(file);
};

TEST_F(CairoTextSheet, HintedText) {
  DrawLetters(12, 14);
  DrawLetters(18, 40);
  DrawLetters(32, 82);
  ExpectAlike(kRounding);
}

TEST_F(CairoTextSheet, RotatedText) {
  RotateBoth(20);
  DrawLetters(28, 55);
  ExpectAlike(kEdges);
}

}  // namespace
}  // namespace zorv::test
