#include "gfx/text/glyph.h"

namespace zorv::gfx {

Glyph::Glyph(char32_t character, Typeface* typeface, int size)
    : character_(character), typeface_(typeface), size_(size) {
  if (!typeface_) return;
  index_ = typeface_->IndexOf(character);
  advance_ = typeface_->Advance(index_, size);
}

Fixed Glyph::KerningAfter(const Glyph& previous) {
  if (!typeface_ || previous.typeface_ != typeface_) return 0;
  KerningPair& pair = kerning_[previous.index_ % kKerningSlots];
  if (pair.previous != &previous) pair = {&previous, typeface_->Kerning(previous.index_, index_, size_)};
  return pair.amount;
}

const Mask& Glyph::Image(int phase) {
  std::optional<Mask>& image = images_[phase];
  if (!image) image = typeface_ ? typeface_->Render(index_, size_, static_cast<float>(phase) / kPhases) : Mask{};
  return *image;
}

void Glyph::AddOutline(Path& path, PointF origin) const {
  if (typeface_) typeface_->AddOutline(index_, size_, origin, path);
}

}  // namespace zorv::gfx
