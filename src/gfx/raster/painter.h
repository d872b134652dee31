// Blends a colour or a shader into a bitmap wherever a shape covers it and the clip allows.
#pragma once

#include "gfx/bitmap.h"
#include "gfx/raster/mask.h"
#include "gfx/raster/shaders.h"

namespace zorv::gfx {

class Painter final : public SpanSink {
 public:
  // The clip lies within the target, and within the soft clip if there is one.
  Painter(Bitmap& target, const Rect& clip, const Mask* softClip) : target_(target), clip_(clip), softClip_(softClip) {}
  Painter(const Painter&) = delete;
  Painter& operator=(const Painter&) = delete;

  void Use(const Paint& paint, const Matrix& toTarget);
  // `opaque` promises that the shader gives only opaque pixels.
  void Use(Shader& shader, uint8_t alpha, bool opaque);

  void FillRect(const Rect& rect);
  void FillPath(const Path& path, bool antiAlias) { Rasterize(path, clip_, antiAlias, *this); }
  void FillMask(const Mask& mask, int dx = 0, int dy = 0);

 private:
  static constexpr int kChunk = 1024;

  void EvenSpan(int x, int y, int count, uint8_t coverage) override;
  void Span(int x, int y, int count, const uint8_t* coverage) override;
  void ComplexSpan(int x, int y, int count, const uint8_t* coverage, uint8_t alpha);

  Bitmap& target_;
  Rect clip_;
  const Mask* softClip_;

  Pixel color_ = 0;
  std::optional<GradientShader> gradient_;
  Shader* shader_ = nullptr;
  uint8_t alpha_ = kOpaque;
  bool opaque_ = false;
};

}  // namespace zorv::gfx
