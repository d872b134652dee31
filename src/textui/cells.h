// The vocabulary of the text screen: colours, rectangles of cells and the line-drawing characters.
#pragma once

#include <cstdint>

namespace zorv::textui {

// A UEFI text attribute: the foreground in bits 0-3 and the background in bits 4-6.
using Attribute = uint8_t;

// Given to a text drawing operation, it leaves the cells in the colours they have.
inline constexpr Attribute kKeepAttribute = 0x00;

inline constexpr Attribute kBlack = 0x00;
inline constexpr Attribute kBlue = 0x01;
inline constexpr Attribute kCyan = 0x03;
inline constexpr Attribute kLightGray = 0x07;
inline constexpr Attribute kDarkGray = 0x08;
inline constexpr Attribute kWhite = 0x0F;
inline constexpr Attribute kOnBlue = 0x10;
inline constexpr Attribute kOnGreen = 0x20;
inline constexpr Attribute kOnRed = 0x40;
inline constexpr Attribute kOnLightGray = 0x70;

inline constexpr Attribute kForegroundMask = 0x0F;
inline constexpr Attribute kBackgroundMask = 0xF0;

struct CellPosition {
  int column = 0;
  int row = 0;
};

struct CellRect {
  int column = 0;
  int row = 0;
  int width = 0;
  int height = 0;

  constexpr int lastColumn() const { return column + width - 1; }
  constexpr int lastRow() const { return row + height - 1; }
  constexpr bool contains(CellPosition cell) const {
    return cell.column >= column && cell.column <= lastColumn() && cell.row >= row && cell.row <= lastRow();
  }
};

namespace glyph {
inline constexpr char16_t kHorizontal = u'─';
inline constexpr char16_t kVertical = u'│';
inline constexpr char16_t kTopLeft = u'┌';
inline constexpr char16_t kTopRight = u'┐';
inline constexpr char16_t kBottomLeft = u'└';
inline constexpr char16_t kBottomRight = u'┘';
inline constexpr char16_t kLeftJoin = u'├';
inline constexpr char16_t kRightJoin = u'┤';
inline constexpr char16_t kFullBlock = u'█';
inline constexpr char16_t kLightShade = u'░';
inline constexpr char16_t kUp = u'▲';
inline constexpr char16_t kRight = u'►';
inline constexpr char16_t kDown = u'▼';
inline constexpr char16_t kLeft = u'◄';
}  // namespace glyph

}  // namespace zorv::textui
