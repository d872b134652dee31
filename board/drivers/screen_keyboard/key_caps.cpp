#include "board/drivers/screen_keyboard/key_caps.h"

#include "gfx/canvas.h"
#include "gfx/font.h"
#include "themes/palette.h"

namespace zorv::board {
namespace {

namespace palette = gui::palette;

constexpr int kPitch = 38;
constexpr int kGap = 4;
constexpr int kBorder = 8;
constexpr float kCornerRadius = 4;

constexpr efi::InputKey Character(char16_t character) { return {efi::ScanCode::kNone, character}; }

}  // namespace

bool KeyCap::servesNumbers() const {
  return plain.scanCode == efi::ScanCode::kEscape ||
         TextView{u"0123456789-\b\t\r"}.find(plain.character) != TextView::npos;
}

KeyCaps::KeyCaps() {
  AppendCharacters(0, u"`1234567890-=", u"~!@#$%^&*()_+");
  Append(0, 2, {.plain = Character(efi::kCharBackspace), .name = u"Back"});
  Append(1, 2, {.plain = Character(efi::kCharTab), .name = u"Tab"});
  AppendCharacters(1, u"qwertyuiop[]\\", u"QWERTYUIOP{}|");
  Append(2, 2, {.plain = {efi::ScanCode::kEscape, 0}, .name = u"Esc"});
  AppendCharacters(2, u"asdfghjkl;'", u"ASDFGHJKL:\"");
  Append(2, 2, {.plain = Character(efi::kCharEnter), .name = u"Enter"});
  Append(3, 2, {.name = u"Shift"});
  AppendCharacters(3, u"zxcvbnm,./", u"ZXCVBNM<>?");
  Append(3, 3, {.plain = Character(u' '), .name = u"Space"});
}

void KeyCaps::Append(int row, int units, KeyCap cap) {
  const int top = kBorder + row * kPitch;
  const bool startsRow = caps_.empty() || caps_.back().area.top != top;
  cap.area =
      gfx::Rect::At(startsRow ? kBorder : caps_.back().area.right + kGap, top, units * kPitch - kGap, kPitch - kGap);
  panel_ = panel_.Union(cap.area.Outset(kBorder));
  caps_.push_back(cap);
}

void KeyCaps::AppendCharacters(int row, TextView plain, TextView shifted) {
  for (size_t i = 0; i < plain.size(); ++i) Append(row, 1, {.plain = Character(plain[i]), .shifted = shifted[i]});
}

const KeyCap* KeyCaps::At(int x, int y) const {
  for (const KeyCap& cap : caps_) {
    if (cap.area.Contains(x, y)) return &cap;
  }
  return nullptr;
}

void KeyCaps::DrawGround(gfx::Canvas& canvas) { canvas.Clear(palette::kField); }

void KeyCaps::Draw(gfx::Canvas& canvas, gfx::Font& font, const KeyCap& cap, bool shift, CapLook look) {
  const bool lit = look == CapLook::kLit;
  const bool available = look != CapLook::kUnavailable;
  canvas.DrawRoundRect(cap.area, kCornerRadius,
                       gfx::Fill(lit         ? palette::kAccent
                                 : available ? palette::kRaised
                                             : palette::kGround));

  const Text caption = cap.name.empty() ? Text(1, cap.typed(shift).character) : Text{cap.name};
  const gfx::FontMetrics metrics = font.metrics();
  const gfx::PointF baseline{cap.area.left + (cap.area.width() - font.Measure(caption)) / 2,
                             cap.area.top + (cap.area.height() + metrics.ascent - metrics.descent) / 2};
  canvas.DrawText(caption, baseline, font,
                  gfx::Fill(lit         ? palette::kOnAccent
                            : available ? palette::kText
                                        : palette::kTextGrayed));
}

}  // namespace zorv::board
