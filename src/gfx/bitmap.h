// A picture in memory: packed rows of premultiplied 32-bit pixels, its own or somebody else's.
#pragma once

#include <cstddef>
#include <span>

#include "base/memory.h"
#include "base/result.h"
#include "gfx/color.h"
#include "gfx/geometry.h"

namespace zorv::gfx {

class Bitmap {
 public:
  static constexpr int kMaxSide = 1 << 16;
  static constexpr uint64_t kMaxPixels = (1 << 30) - 1;

  static bool IsValidSize(int64_t width, int64_t height);

  // A transparent bitmap. kInvalidParameter for a size that is not valid.
  static Result<Bitmap> Create(int64_t width, int64_t height);
  // Borrows pixels that must outlive the bitmap. Empty when there are fewer than width x height of them.
  static Bitmap Over(std::span<Pixel> pixels, int width, int height);

  // Empty: drawing it, or into it, does nothing.
  Bitmap() = default;
  Bitmap(Bitmap&& other) noexcept;
  Bitmap& operator=(Bitmap&& other) noexcept;

  int width() const { return width_; }
  int height() const { return height_; }
  bool empty() const { return width_ == 0; }
  Rect bounds() const { return {0, 0, width_, height_}; }

  Pixel* row(int y) { return pixels_ + static_cast<ptrdiff_t>(y) * width_; }
  const Pixel* row(int y) const { return pixels_ + static_cast<ptrdiff_t>(y) * width_; }
  std::span<Pixel> pixels() { return {pixels_, row(height_)}; }
  std::span<const Pixel> pixels() const { return {row(0), row(height_)}; }

  // A promise that every alpha is 255, which lets a canvas copy the pixels instead of blending them.
  bool opaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }

  // Replaces every pixel.
  void Erase(Color color = kTransparent);

 private:
  Buffer storage_;
  Pixel* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool opaque_ = false;
};

}  // namespace zorv::gfx
