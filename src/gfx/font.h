// TrueType text: the library that owns typefaces and the glyph cache, a typeface at one size, and measurement.
#pragma once

#include <memory>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"
#include "base/text.h"
#include "base/utf8.h"

namespace zorv::gfx {

class FontEngine;
class FontLibrary;
class Glyph;
class Typeface;

// Pixels in 16.16 fixed point, wide enough for any line.
using Fixed = int64_t;
inline constexpr Fixed kFixedOne = 1 << 16;

// Distances from the baseline in pixels, both positive.
struct FontMetrics {
  int ascent = 0;
  int descent = 0;
};

// A typeface at one size, with its cached glyphs. It lives as long as its library.
class Font {
 public:
  Font(FontLibrary& library, Typeface* typeface, int size);
  ~Font();

  const Typeface* typeface() const { return typeface_; }
  int size() const { return size_; }
  FontMetrics metrics() const { return metrics_; }

  // The pixel columns that one line takes.
  int Measure(TextView text);

  // From the first typeface that has the character, else this typeface's mark for a missing one. Control
  // characters are spaces.
  Glyph& GlyphFor(char32_t character);

 private:
  static constexpr size_t kBuckets = 256;

  FontLibrary& library_;
  Typeface* typeface_;
  int size_;
  FontMetrics metrics_;
  std::vector<std::unique_ptr<Glyph>> glyphs_[kBuckets];
};

// Steps along a line one character at a time, exactly as Canvas::DrawText does.
class TextPen {
 public:
  explicit TextPen(Font& font) : font_(font) {}

  // Moves past a character and returns the x at which it starts, kerning included.
  float Advance(char32_t character);

  Fixed position() const { return position_; }
  // The width so far in whole pixels, counting the one that the last letter reaches into.
  int width() const { return static_cast<int>((position_ + kFixedOne - 1) / kFixedOne); }
  // The glyph last moved past.
  Glyph* glyph() const { return glyph_; }

 private:
  Font& font_;
  Glyph* glyph_ = nullptr;
  Fixed position_ = 0;
};

class FontLibrary {
 public:
  static constexpr int kMaxTextSize = 512;

  FontLibrary();
  ~FontLibrary();

  // Opens a font file and appends it to the fallback list. The bytes are used in place and must outlive the library.
  Result<Typeface*> AddTypeface(ByteSpan file);

  // The size is the em square in pixels. A null typeface means the first; without any, text is empty.
  Font& GetFont(Typeface* typeface, int size);

  // The first typeface of the fallback list that has the character.
  Typeface* FindTypeface(char32_t character) const;

 private:
  std::unique_ptr<FontEngine> engine_;
  std::vector<std::unique_ptr<Typeface>> typefaces_;
  std::vector<std::unique_ptr<Font>> fonts_;
};

}  // namespace zorv::gfx
