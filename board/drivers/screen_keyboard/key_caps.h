// The on-screen keyboard's keys: where they lie, what they type and how they look.
#pragma once

#include <vector>

#include "base/text.h"
#include "gfx/geometry.h"
#include "uefi/text_input.h"

namespace zorv::gfx {
class Canvas;
class Font;
}  // namespace zorv::gfx

namespace zorv::board {

struct KeyCap {
  // Relative to the panel.
  gfx::Rect area;
  efi::InputKey plain{};
  char16_t shifted = 0;
  // Empty for a key that shows its character.
  TextView name;

  bool isShift() const { return plain == efi::InputKey{}; }
  bool servesNumbers() const;
  efi::InputKey typed(bool shift) const { return shift && shifted ? efi::InputKey{plain.scanCode, shifted} : plain; }
};

enum class CapLook : uint8_t { kNormal, kLit, kUnavailable };

class KeyCaps {
 public:
  KeyCaps();

  gfx::Rect panel() const { return panel_; }
  const std::vector<KeyCap>& all() const { return caps_; }
  // Null between the keys.
  const KeyCap* At(int x, int y) const;

  static void DrawGround(gfx::Canvas& canvas);
  static void Draw(gfx::Canvas& canvas, gfx::Font& font, const KeyCap& cap, bool shift, CapLook look);

 private:
  void Append(int row, int units, KeyCap cap);
  void AppendCharacters(int row, TextView plain, TextView shifted);

  std::vector<KeyCap> caps_;
  gfx::Rect panel_;
};

}  // namespace zorv::board
