#include "gfx/font.h"

#include "gfx/text/glyph.h"

namespace zorv::gfx {

Font::Font(FontLibrary& library, Typeface* typeface, int size)
    : library_(library),
      typeface_(typeface),
      size_(size),
      metrics_(typeface ? typeface->Metrics(size) : FontMetrics{}) {}

Font::~Font() = default;

int Font::Measure(TextView text) {
  TextPen pen(*this);
  for (size_t index = 0; index < text.size();) pen.Advance(NextCharacter(text, index));
  return pen.width();
}

Glyph& Font::GlyphFor(char32_t character) {
  character = std::max(character, U' ');
  auto& bucket = glyphs_[character % kBuckets];
  for (const auto& glyph : bucket) {
    if (glyph->character() == character) return *glyph;
  }
  Typeface* source = typeface_ && typeface_->IndexOf(character) != 0 ? typeface_ : library_.FindTypeface(character);
  return *bucket.emplace_back(std::make_unique<Glyph>(character, source ? source : typeface_, size_));
}

float TextPen::Advance(char32_t character) {
  Glyph& next = font_.GlyphFor(character);
  const Fixed start = position_ + (glyph_ ? next.KerningAfter(*glyph_) : 0);
  position_ = start + next.advance();
  glyph_ = &next;
  return static_cast<float>(start) / kFixedOne;
}

FontLibrary::FontLibrary() : engine_(std::make_unique<FontEngine>()) {}

FontLibrary::~FontLibrary() = default;

Result<Typeface*> FontLibrary::AddTypeface(ByteSpan file) {
  std::unique_ptr<Typeface> typeface = TRY(engine_->Open(file));
  return typefaces_.emplace_back(std::move(typeface)).get();
}

Font& FontLibrary::GetFont(Typeface* typeface, int size) {
  if (!typeface && !typefaces_.empty()) typeface = typefaces_.front().get();
  size = std::clamp(size, 1, kMaxTextSize);
  for (const auto& font : fonts_) {
    if (font->typeface() == typeface && font->size() == size) return *font;
  }
  return *fonts_.emplace_back(std::make_unique<Font>(*this, typeface, size));
}

Typeface* FontLibrary::FindTypeface(char32_t character) const {
  for (const auto& typeface : typefaces_) {
    if (typeface->IndexOf(character) != 0) return typeface.get();
  }
  return nullptr;
}

}  // namespace zorv::gfx
