#include "gfx/bitmap.h"

#include <utility>

#include "gfx/raster/rows.h"

namespace zorv::gfx {

bool Bitmap::IsValidSize(int64_t width, int64_t height) {
  return width > 0 && height > 0 && width <= kMaxSide && height <= kMaxSide &&
         static_cast<uint64_t>(width * height) <= kMaxPixels;
}

Result<Bitmap> Bitmap::Create(int64_t width, int64_t height) {
  if (!IsValidSize(width, height)) return Status::kInvalidParameter;
  const auto count = static_cast<size_t>(width * height);
  Buffer storage = TRY(Buffer::Allocate(count * sizeof(Pixel)));
  Bitmap bitmap =
      Over({reinterpret_cast<Pixel*>(storage.data()), count}, static_cast<int>(width), static_cast<int>(height));
  bitmap.storage_ = std::move(storage);
  return bitmap;
}

Bitmap Bitmap::Over(std::span<Pixel> pixels, int width, int height) {
  Bitmap bitmap;
  if (IsValidSize(width, height) && pixels.size() >= static_cast<size_t>(width) * static_cast<size_t>(height)) {
    bitmap.pixels_ = pixels.data();
    bitmap.width_ = width;
    bitmap.height_ = height;
  }
  return bitmap;
}

Bitmap::Bitmap(Bitmap&& other) noexcept { *this = std::move(other); }

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  storage_ = std::move(other.storage_);
  pixels_ = std::exchange(other.pixels_, nullptr);
  width_ = std::exchange(other.width_, 0);
  height_ = std::exchange(other.height_, 0);
  opaque_ = other.opaque_;
  return *this;
}

void Bitmap::Erase(Color color) { FillRow(pixels_, width_ * height_, Premultiply(color)); }

}  // namespace zorv::gfx
