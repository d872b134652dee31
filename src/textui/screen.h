// The text screen. Everything is drawn into the active buffer, the caller marks the rows it changed, and a flush sends
// the console only what differs from the shadow buffer, which holds what the console shows.
#pragma once

#include <array>

#include "base/memory.h"
#include "textui/cells.h"

namespace zorv::textui {

// The mode we ask for, which is also the largest we can hold, and the one we fall back to.
inline constexpr int kWantedColumns = 100;
inline constexpr int kWantedRows = 31;
inline constexpr int kFallbackColumns = 80;
inline constexpr int kFallbackRows = 24;

// Cells are stored row by row, ScreenColumns() to a row. A wide glyph is stored in the first of its two cells.
struct ScreenBuffer {
  static constexpr int kCapacity = kWantedColumns * kWantedRows;
  enum class Signature : uint32_t { kNone = 0, kActive = 0x54434153 /* SACT */, kSaved = 0x56415353 /* SSAV */ };

  // Ignores a cell outside the buffer.
  void Set(int cell, char16_t character, Attribute attribute);

  Signature signature;
  std::array<Attribute, kCapacity> attributes;
  std::array<char16_t, kCapacity> characters;
};
static_assert(sizeof(ScreenBuffer) == 9304);

using SavedScreen = PoolPtr<ScreenBuffer>;

// Until this has succeeded, drawing and flushing do nothing.
Status AllocateScreenBuffers();
// Null while the buffers are missing.
ScreenBuffer* ActiveScreen();
ScreenBuffer* ShadowScreen();

int ScreenColumns();
int ScreenRows();
// Changes only our idea of the size, limited to what the buffers hold.
void SetScreenSize(int columns, int rows);
inline int CellIndex(int column, int row) { return row * ScreenColumns() + column; }

// Sets the console mode of exactly our size, or else mode 0 as 80 x 24.
Status SelectTextMode();

// Blanks the active buffer alone.
void ClearScreenBuffer();
// Blanks the console alone and hides its cursor. Rows marked dirty later are drawn again from the active buffer.
void ClearConsole(Attribute attribute = kLightGray);
// Blanks both.
void ClearScreen();
// Fills the graphics screen with black.
void ClearGraphicsScreen();
// For when something else has drawn over the console: every row marked dirty from now on is written whole.
void ForgetConsoleContents();

void MarkRowsDirty(int first, int last);
void MarkAllRowsDirty();
// Never writes the bottom-right cell, which would make the console scroll. Leaves the cursor hidden.
void FlushScreen();

// Null without memory.
SavedScreen SaveScreen();
// Puts the copy into the active buffer and leaves the console as it is.
void CopyToActiveScreen(const SavedScreen& saved);
// Puts the copy back and rewrites the whole console.
void RestoreScreen(SavedScreen saved);

}  // namespace zorv::textui
