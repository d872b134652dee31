// Colours as callers name them, and pixels as bitmaps store them.
#pragma once

#include <array>
#include <cstdint>

namespace zorv::gfx {

// 0xAARRGGBB, the channels independent of alpha.
using Color = uint32_t;

// 0xAARRGGBB, the channels premultiplied by alpha. In memory an opaque pixel is a Graphics Output Blt pixel.
using Pixel = uint32_t;

inline constexpr uint8_t kOpaque = 255;
inline constexpr Color kTransparent = 0;
inline constexpr Color kBlack = 0xFF000000;
inline constexpr Color kWhite = 0xFFFFFFFF;

constexpr Color Argb(uint32_t alpha, uint32_t red, uint32_t green, uint32_t blue) {
  return alpha << 24 | red << 16 | green << 8 | blue;
}
constexpr uint8_t Alpha(Color color) { return static_cast<uint8_t>(color >> 24); }
constexpr uint8_t Red(Color color) { return static_cast<uint8_t>(color >> 16); }
constexpr uint8_t Green(Color color) { return static_cast<uint8_t>(color >> 8); }
constexpr uint8_t Blue(Color color) { return static_cast<uint8_t>(color); }
constexpr Color WithAlpha(Color color, uint8_t alpha) { return Argb(alpha, Red(color), Green(color), Blue(color)); }

// a * b / 255, rounded to the nearest.
constexpr uint8_t Multiply(uint8_t a, uint8_t b) {
  const uint32_t product = uint32_t{a} * b + 128;
  return static_cast<uint8_t>((product + (product >> 8)) >> 8);
}

constexpr Pixel Premultiply(Color color) {
  const uint8_t alpha = Alpha(color);
  return Argb(alpha, Multiply(Red(color), alpha), Multiply(Green(color), alpha), Multiply(Blue(color), alpha));
}

// Four rows, giving red, green, blue and alpha. Each holds the weights of red, green, blue and alpha, then an offset
// in the range of a channel (0 to 255).
using ColorMatrix = std::array<float, 20>;

}  // namespace zorv::gfx
