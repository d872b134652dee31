// How a canvas draws a shape, a text or a bitmap.
#pragma once

#include <optional>

#include "gfx/color.h"
#include "gfx/geometry.h"

namespace zorv::gfx {

enum class PaintStyle : uint8_t { kFill, kStroke };

enum class BlurStyle : uint8_t {
  kNormal = 0,  // soft on both sides of the edge
  kSolid = 1,   // the shape itself, and soft outside it
  kOuter = 2,   // nothing inside the shape, soft outside it
  kInner = 3,   // soft inside the shape, nothing outside it
};

// Softens the edge of what is drawn, over about `radius` pixels. A radius of 0 leaves it sharp.
struct Blur {
  float radius = 0;
  BlurStyle style = BlurStyle::kNormal;
};

// Shades from the paint's colour at the centre to `outer` at the radius and beyond.
struct RadialGradient {
  PointF center;
  float radius = 0;
  Color outer = kTransparent;
};

struct Paint {
  Color color = kBlack;
  PaintStyle style = PaintStyle::kFill;
  // A stroke is centred on its outline, with square-cut ends and mitred corners.
  float strokeWidth = 1;
  bool antiAlias = true;
  Blur blur = {};
  std::optional<RadialGradient> gradient = {};
};

constexpr Paint Fill(Color color) { return {.color = color}; }
constexpr Paint Stroke(Color color, float width = 1) {
  return {.color = color, .style = PaintStyle::kStroke, .strokeWidth = width};
}

struct BitmapPaint {
  uint8_t alpha = kOpaque;
  const ColorMatrix* colorMatrix = nullptr;
};

}  // namespace zorv::gfx
