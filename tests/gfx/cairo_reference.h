// Cairo drawing into our bitmaps, whose pixels it stores the same way, and pictures to draw with.
#pragma once

#include <cairo/cairo.h>

#include <cmath>
#include <numbers>

#include "gfx/bitmap.h"

namespace zorv::test {

// Opaque, and smooth enough that two filters give nearly the same.
inline gfx::Bitmap Picture(int width, int height) {
  gfx::Bitmap bitmap = *gfx::Bitmap::Create(width, height);
  // The sine maps to 0.5 to 254.5, so the conversion yields 0 to 254 and cannot overflow a
  // channel.
  const auto wave = [](double phase) { return static_cast<uint32_t>(127.5 + 127 * std::sin(phase)); };
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x)
      bitmap.row(y)[x] = gfx::Argb(255, wave(x / 7.0), wave(y / 9.0), wave((x + y) / 13.0));
  }
  bitmap.SetOpaque(true);
  return bitmap;
}

// No pixel is clear or opaque, so no blend can take a short cut.
inline gfx::Bitmap TranslucentPicture(int width, int height) {
  gfx::Bitmap bitmap = Picture(width, height);
  // Blue is at most 254, so alpha runs from 60 to 187. Alpha has to be set before premultiplying,
  // which scales the colours by it.
  for (gfx::Pixel& pixel : bitmap.pixels()) pixel = gfx::Premultiply(gfx::WithAlpha(pixel, 60 + gfx::Blue(pixel) / 2));
  bitmap.SetOpaque(false);
  return bitmap;
}

// Owns a Cairo context that draws straight into the target's memory, so the target's pixels must
// stay in place while this object lives.
class Cairo {
 public:
  explicit Cairo(gfx::Bitmap& target) {
    cairo_surface_t* surface = SurfaceOver(target, CAIRO_FORMAT_ARGB32);
    context_ = cairo_create(surface);
    // The context holds its own reference to the surface, so the local one is given up here.
    cairo_surface_destroy(surface);
    // Cairo's default of 10 would keep the points of much sharper joins. With 4, corners under
    // about 29 degrees are bevelled.
    cairo_set_miter_limit(context_, 4);
  }
  Cairo(const Cairo&) = delete;
  ~Cairo() { cairo_destroy(context_); }

  operator cairo_t*() const { return context_; }

  // Takes a colour that is not premultiplied, since Cairo multiplies by alpha itself.
  void Use(gfx::Color color) const {
    cairo_set_source_rgba(context_, gfx::Red(color) / 255.0, gfx::Green(color) / 255.0, gfx::Blue(color) / 255.0,
                          gfx::Alpha(color) / 255.0);
  }

  // The offset is where the bitmap's top left corner lands under the current matrix. An opaque
  // bitmap goes in as RGB24, whose alpha byte Cairo ignores.
  void Use(gfx::Bitmap& bitmap, double x = 0, double y = 0) const {
    cairo_surface_t* surface = SurfaceOver(bitmap, bitmap.opaque() ? CAIRO_FORMAT_RGB24 : CAIRO_FORMAT_ARGB32);
    cairo_set_source_surface(context_, surface, x, y);
    cairo_surface_destroy(surface);
  }

  // Fills a rectangle with the bitmap, stretched.
  void Stretch(gfx::Bitmap& bitmap, const gfx::RectF& to) const {
    cairo_save(context_);
    cairo_translate(context_, to.left, to.top);
    // The translation comes first, so that the scaled bitmap starts at the target's corner. A
    // bitmap 50 wide drawn to 110 gets a factor of 2.2.
    cairo_scale(context_, to.width() / bitmap.width(), to.height() / bitmap.height());
    Use(bitmap);
    // Filter and extend belong to the source pattern, so they can only be set after Use has made
    // it. Without the padding, samples past the border would be clear and the edges would fade.
    cairo_pattern_set_filter(cairo_get_source(context_), CAIRO_FILTER_BILINEAR);
    cairo_pattern_set_extend(cairo_get_source(context_), CAIRO_EXTEND_PAD);
    AddRect(bitmap.bounds());
    cairo_fill(context_);
    cairo_restore(context_);
  }

  void AddRect(const gfx::RectF& rect) const {
    cairo_rectangle(context_, rect.left, rect.top, rect.width(), rect.height());
  }

  // Adds four quarter arcs, and cairo_arc joins each to the one before with a line, which makes
  // the straight sides. The radius is not limited here, so it must not exceed half the shorter
  // side.
  void AddRoundRect(const gfx::RectF& rect, float radius) const {
    constexpr double kQuarter = std::numbers::pi / 2;
    const gfx::RectF centers = rect.Inset(radius);
    cairo_new_sub_path(context_);
    cairo_arc(context_, centers.right, centers.bottom, radius, 0, kQuarter);
    cairo_arc(context_, centers.left, centers.bottom, radius, kQuarter, 2 * kQuarter);
    cairo_arc(context_, centers.left, centers.top, radius, 2 * kQuarter, 3 * kQuarter);
    cairo_arc(context_, centers.right, centers.top, radius, 3 * kQuarter, 4 * kQuarter);
    cairo_close_path(context_);
  }

  // The built-in font's source, as the host's font configuration knows it.
  void UseFont(int size, bool hinted = true) const {
    cairo_font_options_t* options = cairo_font_options_create();
    cairo_font_options_set_antialias(options, CAIRO_ANTIALIAS_GRAY);
    cairo_font_options_set_hint_style(options, hinted ? CAIRO_HINT_STYLE_FULL : CAIRO_HINT_STYLE_NONE);
    cairo_set_font_options(context_, options);
    cairo_font_options_destroy(options);
    cairo_select_font_face(context_, "Open Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(context_, size);
  }
  static constexpr char kFontFile[] = "/usr/share/fonts/truetype/open-sans/OpenSans-Regular.ttf";

 private:
  // The stride is exactly one row of pixels, which requires the bitmap's rows to follow each other
  // without gaps.
  static cairo_surface_t* SurfaceOver(gfx::Bitmap& bitmap, cairo_format_t format) {
    return cairo_image_surface_create_for_data(reinterpret_cast<uint8_t*>(bitmap.row(0)), format, bitmap.width(),
                                               bitmap.height(), bitmap.width() * sizeof(gfx::Pixel));
  }

  cairo_t* context_;
};

}  // namespace zorv::test
