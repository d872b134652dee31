// Sources of colour that differ from pixel to pixel: gradients and bitmaps.
#pragma once

#include <vector>

#include "gfx/bitmap.h"
#include "gfx/paint.h"
#include "gfx/raster/rows.h"

namespace zorv::gfx {

class Shader {
 public:
  // The pixels for `count` places of the target from (x, y) to the right, in `scratch` or wherever they already are.
  virtual const Pixel* Shade(int x, int y, int count, Pixel* scratch) = 0;

 protected:
  ~Shader() = default;
};

// Every `toSource` maps the target's coordinates to those of the gradient or bitmap.
class GradientShader final : public Shader {
 public:
  GradientShader(Color inner, const RadialGradient& gradient, const Matrix& toSource)
      : inner_(inner), gradient_(gradient), toSource_(toSource) {}

  const Pixel* Shade(int x, int y, int count, Pixel* scratch) override;

 private:
  Color inner_;
  RadialGradient gradient_;
  Matrix toSource_;
};

// A bitmap moved by whole pixels.
class ShiftShader final : public Shader {
 public:
  ShiftShader(const Bitmap& bitmap, int dx, int dy) : bitmap_(bitmap), dx_(dx), dy_(dy) {}

  const Pixel* Shade(int x, int y, int, Pixel*) override { return bitmap_.row(y - dy_) + (x - dx_); }

 private:
  const Bitmap& bitmap_;
  int dx_;
  int dy_;
};

// Part of a bitmap under any matrix, filtered bilinearly, its edge pixels repeated outwards.
class TransformShader final : public Shader {
 public:
  TransformShader(const Bitmap& bitmap, const Rect& part, const Matrix& toSource)
      : bitmap_(bitmap), part_(part), toSource_(toSource) {}

  const Pixel* Shade(int x, int y, int count, Pixel* scratch) override;

 private:
  const Bitmap& bitmap_;
  Rect part_;
  Matrix toSource_;
};

// The same for a matrix that keeps the axes, within `area` of the target, and a part at least two pixels wide. Each
// source row is stretched only once.
class StretchShader final : public Shader {
 public:
  StretchShader(const Bitmap& bitmap, const Rect& part, const Matrix& toSource, const Rect& area);

  const Pixel* Shade(int x, int y, int count, Pixel* scratch) override;

 private:
  struct StretchedRow {
    int index = -1;
    std::vector<Pixel> pixels;
  };

  const Pixel* Stretched(int index);

  const Bitmap& bitmap_;
  Rect part_;
  Matrix toSource_;
  int left_;
  std::vector<Tap> columns_;
  StretchedRow rows_[2];  // an even source row and an odd one
};

class ColorMatrixShader final : public Shader {
 public:
  ColorMatrixShader(Shader& source, const ColorMatrix& matrix) : source_(source), matrix_(matrix) {}

  const Pixel* Shade(int x, int y, int count, Pixel* scratch) override;

 private:
  Shader& source_;
  const ColorMatrix& matrix_;
};

}  // namespace zorv::gfx
