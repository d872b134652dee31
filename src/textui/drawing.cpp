#include "textui/drawing.h"

#include <algorithm>

#include "textui/screen.h"
#include "textui/text_metrics.h"
#include "uefi/text_output.h"

namespace zorv::textui {
namespace {

constexpr CellPosition kShadowOffset{2, 1};

// Whether a wide glyph of the row covers both the cell left of `column` and the cell at it. Glyphs are laid out from
// the row's start, as the flush writes them.
bool CrossesGlyph(const ScreenBuffer& screen, int row, int column) {
  int cell = 0;
  while (cell < column) cell += IsWideGlyph(screen.characters[CellIndex(cell, row)]) ? 2 : 1;
  return cell > column;
}

void DrawRule(int column, int row, int width, char16_t left, char16_t right) {
  DrawRepeated(column, row, left, 1, kKeepAttribute);
  DrawRepeated(column + 1, row, glyph::kHorizontal, width - 2, kKeepAttribute);
  DrawRepeated(column + width - 1, row, right, 1, kKeepAttribute);
}

}  // namespace

void DrawString(int column, int row, TextView text, Attribute attribute) {
  ScreenBuffer* screen = ActiveScreen();
  const int width = TextWidth(text);
  if (!screen || column < 0 || row < 0 || row >= ScreenRows() || width == 0) return;

  const int end = CellIndex(0, ScreenRows());
  int cell = CellIndex(column, row);
  if (attribute != kKeepAttribute) {
    for (int i = cell; i < std::min(cell + width, end); ++i) screen->attributes[i] = attribute;
  }

  Attribute current = attribute;
  while (!text.empty() && cell < end) {
    if (const auto escape = ParseColorEscape(text)) {
      current = escape->ApplyTo(attribute);
      text.remove_prefix(escape->length);
      continue;
    }
    const char16_t character = text[0];
    text.remove_prefix(1);
    if (character == efi::kNarrowChar || character == efi::kWideChar) continue;
    screen->Set(cell, character, current == kKeepAttribute ? screen->attributes[cell] : current);
    cell += IsWideGlyph(character) ? 2 : 1;
  }
}

void DrawAlignedString(int start, int end, int row, TextAlignment alignment, TextView text, Attribute attribute) {
  const int spare = std::max(end - start - TextWidth(text), 0);
  const int indent = alignment == TextAlignment::kCenter ? spare / 2 : alignment == TextAlignment::kRight ? spare : 0;
  // Escapes count as width when the text is placed, but they must not push visible characters out of its space.
  DrawString(start + indent, row, text.substr(0, GetCharsForDrawnWidth(text, end - start)), attribute);
}

void DrawMultiLineString(CellRect area, TextView text, Attribute attribute) {
  int row = area.row;
  for (const Text& line : WrapString(text, area.width)) {
    if (row > area.lastRow()) break;
    if (!line.empty()) DrawString(area.column, row++, line, attribute);
  }
}

void DrawRepeated(int column, int row, char16_t character, int count, Attribute attribute) {
  if (count > 0) DrawString(column, row, Text(count, character), attribute);
}

void PutCharCell(char16_t character, int cell) {
  if (ScreenBuffer* screen = ActiveScreen()) screen->Set(cell, character, kWhite);
}

void FillArea(CellRect area, Attribute attribute) {
  ScreenBuffer* screen = ActiveScreen();
  const int firstColumn = std::max(area.column, 0);
  const int lastColumn = std::min(area.lastColumn(), ScreenColumns() - 2);
  if (!screen || firstColumn > lastColumn) return;

  for (int row = std::max(area.row, 0); row <= std::min(area.lastRow(), ScreenRows() - 2); ++row) {
    // A wide glyph cannot lose one half and stay, whether it is shown already or only drawn: the half outside the
    // area becomes a blank.
    const bool acrossLeft = CrossesGlyph(*screen, row, firstColumn) || CrossesGlyph(*ShadowScreen(), row, firstColumn);
    const bool acrossRight =
        CrossesGlyph(*screen, row, lastColumn + 1) || CrossesGlyph(*ShadowScreen(), row, lastColumn + 1);
    if (acrossLeft) screen->characters[CellIndex(firstColumn - 1, row)] = u' ';
    if (acrossRight) screen->characters[CellIndex(lastColumn + 1, row)] = u' ';
    for (int column = firstColumn; column <= lastColumn; ++column) screen->Set(CellIndex(column, row), u' ', attribute);
  }
}

void DrawBoxBorder(CellRect box) {
  if (box.height <= 0 || box.width <= 0) return;
  DrawRule(box.column, box.row, box.width, glyph::kTopLeft, glyph::kTopRight);
  for (int row = box.row + 1; row < box.lastRow(); ++row) {
    DrawRepeated(box.column, row, glyph::kVertical, 1, kKeepAttribute);
    DrawRepeated(box.lastColumn(), row, glyph::kVertical, 1, kKeepAttribute);
  }
  DrawRule(box.column, box.lastRow(), box.width, glyph::kBottomLeft, glyph::kBottomRight);
}

void DrawSeparator(int column, int row, int width) {
  DrawRule(column, row, width, glyph::kLeftJoin, glyph::kRightJoin);
}

void DrawBox(CellRect box, Attribute attribute, BoxStyle style) {
  if (style.shadow) {
    FillArea({box.column + kShadowOffset.column, box.row + kShadowOffset.row, box.width, box.height}, kBlack);
  }
  FillArea(box, attribute);
  if (style.frame) DrawBoxBorder(box);
}

}  // namespace zorv::textui
