/*
 * Turns coverage into blended pixels of the target. A Use method picks the colour or shader first;
 * the fill methods then cut the shape to the clip and produce spans, which are not clipped again.
 * Simple spans go straight to the row functions, while a soft clip, or a shader under varying
 * coverage, takes the slower route through ComplexSpan.
 */
#include "gfx/raster/painter.h"

namespace zorv::gfx {

void Painter::Use(const Paint& paint, const Matrix& toTarget) {
  color_ = Premultiply(paint.color);
  // The gradient lives in this object and shader_ points at it. Shading goes from target pixels
  // back to the source, hence the inverse.
  if (paint.gradient) shader_ = &gradient_.emplace(paint.color, *paint.gradient, toTarget.Inverse().value_or(Matrix{}));
}

void Painter::Use(Shader& shader, uint8_t alpha, bool opaque) {
  shader_ = &shader;
  alpha_ = alpha;
  opaque_ = opaque;
}

void Painter::FillRect(const Rect& rect) {
  const Rect area = rect.Intersection(clip_);
  if (!shader_ && !softClip_ && area.width() == target_.width()) {
    // Rows as wide as the target are blended as one run, which relies on them being adjacent in
    // memory. alpha_ is left out because it changes only together with a shader.
    return BlendColor(target_.row(area.top), area.width() * area.height(), color_);
  }
  for (int y = area.top; y < area.bottom; ++y) EvenSpan(area.left, y, area.width(), kOpaque);
}

void Painter::FillMask(const Mask& mask, int dx, int dy) {
  const Rect area = mask.bounds().Offset(dx, dy).Intersection(clip_);
  for (int y = area.top; y < area.bottom; ++y) Span(area.left, y, area.width(), mask.at(area.left - dx, y - dy));
}

void Painter::EvenSpan(int x, int y, int count, uint8_t coverage) {
  const uint8_t alpha = Multiply(coverage, alpha_);
  if (softClip_) return ComplexSpan(x, y, count, nullptr, alpha);
  Pixel* row = target_.row(y);
  if (!shader_) return BlendColor(row + x, count, alpha == kOpaque ? color_ : Fade(color_, alpha));

  Pixel scratch[kChunk];
  for (const int end = x + count; x < end; x += kChunk) {
    // Scratch limits the length: 2500 pixels are done as 1024, 1024 and 452.
    count = std::min(end - x, kChunk);
    // The result may lie in the shader's own memory, so scratch must not be read directly.
    const Pixel* source = shader_->Shade(x, y, count, scratch);
    if (alpha != kOpaque) {
      BlendRow(row + x, count, source, alpha);
    } else if (opaque_) {
      std::copy_n(source, count, row + x);
    } else {
      BlendRow(row + x, count, source);
    }
  }
}

void Painter::Span(int x, int y, int count, const uint8_t* coverage) {
  if (shader_ || softClip_) return ComplexSpan(x, y, count, coverage, alpha_);
  BlendColor(target_.row(y) + x, count, color_, coverage);
}

// The general case. Without `coverage` the shape covers the whole span.
void Painter::ComplexSpan(int x, int y, int count, const uint8_t* coverage, uint8_t alpha) {
  Pixel scratch[kChunk];
  uint8_t combined[kChunk];
  for (int done = 0; done < count; done += kChunk) {
    const int length = std::min(count - done, kChunk);
    // No bounds test is needed, as the clip lies within the soft clip.
    const uint8_t* clip = softClip_ ? softClip_->at(x + done, y) : nullptr;
    for (int i = 0; i < length; ++i) {
      const uint8_t shape = coverage ? Multiply(coverage[done + i], alpha) : alpha;
      combined[i] = clip ? Multiply(shape, clip[i]) : shape;
    }
    Pixel* row = target_.row(y) + x + done;
    if (shader_) {
      BlendRow(row, length, shader_->Shade(x + done, y, length, scratch), combined);
    } else {
      BlendColor(row, length, color_, combined);
    }
  }
}

}  // namespace zorv::gfx
