// Breaks a text into lines and draws them, obeying the colour escapes in it.
#pragma once

#include <cstddef>
#include <vector>

#include "base/text.h"
#include "gfx/paint.h"

namespace zorv::gfx {
class Canvas;
class Font;
}  // namespace zorv::gfx

namespace zorv::gui {

// How many characters the next line takes when it may break between words, not counting a line feed that ends it.
size_t FitLine(TextView text, gfx::Font& font, int width);
// How many characters there are up to and including the first that reaches the width.
size_t FitChars(TextView text, gfx::Font& font, int width);

class TextLayout {
 public:
  struct Line {
    size_t start = 0;
    size_t length = 0;
  };

  TextLayout() = default;
  explicit TextLayout(TextView text);

  // Without its escapes.
  const Text& text() const { return text_; }
  TextView textOf(Line line) const;

  // No lines when there is no text or no width.
  std::vector<Line> BreakLines(gfx::Font& font, int width, bool atWords) const;
  // The width of the whole text as one line.
  int Measure(gfx::Font& font) const;
  // As much of the start as leaves room for an ellipsis within `width`, and the ellipsis, in the colours it had.
  TextLayout Shortened(gfx::Font& font, int width) const;

  enum class Colors : uint8_t { kFromEscapes, kFromPaint };
  void DrawLine(gfx::Canvas& canvas, Line line, gfx::PointF baseline, gfx::Font& font, gfx::Paint paint,
                Colors colors) const;

 private:
  struct ColorChange {
    size_t position;
    gfx::Color color;
  };

  Text text_;
  Text drawn_;  // With spaces for the control characters.
  std::vector<ColorChange> colorChanges_;
};

}  // namespace zorv::gui
