#include "textui/screen.h"

#include <algorithm>
#include <optional>

#include "base/firmware.h"
#include "base/singleton.h"
#include "engine/state.h"
#include "textui/console_writer.h"
#include "uefi/graphics_output.h"

namespace zorv::textui {
namespace {

struct RowRange {
  int first;
  int last;
};

struct TextScreen {
  PoolPtr<ScreenBuffer> active;
  PoolPtr<ScreenBuffer> shadow;
  int columns = kWantedColumns;
  int rows = kWantedRows;
  std::optional<RowRange> dirty;
};

TextScreen& Screen() { return Singleton<TextScreen>(); }

PoolPtr<ScreenBuffer> NewScreenBuffer() {
  return PoolPtr<ScreenBuffer>{static_cast<ScreenBuffer*>(MemAllocZero(sizeof(ScreenBuffer)))};
}

void Fill(ScreenBuffer* buffer, char16_t character, Attribute attribute) {
  if (!buffer) return;
  buffer->attributes.fill(attribute);
  buffer->characters.fill(character);
}

size_t FindTextMode(efi::SimpleTextOutputProtocol& console) {
  size_t mode = 0;
  for (; mode < static_cast<size_t>(console.mode->maxMode); ++mode) {
    size_t columns = 0, rows = 0;
    if (IsError(console.QueryMode(&console, mode, &columns, &rows))) continue;
    if (columns == static_cast<size_t>(ScreenColumns()) && rows == static_cast<size_t>(ScreenRows())) break;
  }
  return mode;
}

}  // namespace

void ScreenBuffer::Set(int cell, char16_t character, Attribute attribute) {
  if (cell < 0 || cell >= kCapacity) return;
  characters[cell] = character;
  attributes[cell] = attribute;
}

Status AllocateScreenBuffers() {
  TextScreen& screen = Screen();
  screen.shadow = NewScreenBuffer();
  screen.active = NewScreenBuffer();
  if (!screen.shadow || !screen.active) {
    screen.shadow.reset();
    screen.active.reset();
    return Status::kOutOfResources;
  }
  ClearScreenBuffer();
  return Status::kSuccess;
}

ScreenBuffer* ActiveScreen() { return Screen().active.get(); }
ScreenBuffer* ShadowScreen() { return Screen().shadow.get(); }
int ScreenColumns() { return Screen().columns; }
int ScreenRows() { return Screen().rows; }

void SetScreenSize(int columns, int rows) {
  Screen().columns = std::clamp(columns, 1, kWantedColumns);
  Screen().rows = std::clamp(rows, 1, kWantedRows);
}

Status SelectTextMode() {
  efi::SimpleTextOutputProtocol* console = System().conOut;
  if (!console) return Status::kSuccess;

  IgnoreError(console->Reset(console, false));
  Fill(ShadowScreen(), u' ', kLightGray);
  if (!IsError(console->SetMode(console, FindTextMode(*console)))) return Status::kSuccess;
  SetScreenSize(kFallbackColumns, kFallbackRows);
  return console->SetMode(console, 0);
}

void ClearScreenBuffer() {
  if (ScreenBuffer* active = ActiveScreen()) active->signature = ScreenBuffer::Signature::kActive;
  Fill(ActiveScreen(), u' ', kLightGray);
}

void ClearConsole(Attribute attribute) {
  efi::SimpleTextOutputProtocol* console = System().conOut;
  if (!console) return;
  IgnoreError(console->EnableCursor(console, false));
  IgnoreError(console->SetAttribute(console, attribute));
  IgnoreError(console->ClearScreen(console));
  Fill(ShadowScreen(), u' ', attribute);
}

void ClearScreen() {
  ClearScreenBuffer();
  ClearConsole();
  MarkAllRowsDirty();
}

void ClearGraphicsScreen() {
  efi::GraphicsOutputProtocol* graphics = engine::State().graphicsOutput;
  if (!graphics) return;
  efi::BltPixel black = 0;
  const efi::GraphicsModeInfo& mode = *graphics->mode->info;
  IgnoreError(graphics->Blt(graphics, &black, efi::BltOperation::kVideoFill, 0, 0, 0, 0, mode.width, mode.height, 0));
  // The console draws on the same pixels, so its text is gone too.
  Fill(ShadowScreen(), u' ', kLightGray);
}

void ForgetConsoleContents() { Fill(ShadowScreen(), 0, kBlack); }

void MarkRowsDirty(int first, int last) {
  std::optional<RowRange>& dirty = Screen().dirty;
  if (first > last) std::swap(first, last);
  dirty = dirty ? RowRange{std::min(first, dirty->first), std::max(last, dirty->last)} : RowRange{first, last};
}

void MarkAllRowsDirty() { MarkRowsDirty(0, ScreenRows() - 1); }

void FlushScreen() {
  TextScreen& screen = Screen();
  if (!screen.active || !screen.dirty || !System().conOut || screen.dirty->first >= screen.rows) return;
  const int first = std::max(screen.dirty->first, 0);
  const int last = std::clamp(screen.dirty->last, first, screen.rows - 1);

  ConsoleWriter writer{*System().conOut, *screen.active, *screen.shadow};
  const size_t lineLength = screen.columns + 1;
  const PoolPtr<char16_t> line{static_cast<char16_t*>(MemAlloc(lineLength * sizeof(char16_t)))};
  if (!line) return writer.FlushScreenRowsSlow(first, last);
  for (int row = first; row <= last; ++row) writer.WriteChangedCells(row, {line.get(), lineLength});

  for (int cell = CellIndex(0, first); cell < CellIndex(0, last + 1); ++cell) {
    screen.shadow->Set(cell, screen.active->characters[cell], screen.active->attributes[cell]);
  }
  screen.dirty.reset();
}

SavedScreen SaveScreen() {
  SavedScreen saved = ActiveScreen() ? NewScreenBuffer() : nullptr;
  if (saved) {
    *saved = *ActiveScreen();
    saved->signature = ScreenBuffer::Signature::kSaved;
  }
  return saved;
}

void CopyToActiveScreen(const SavedScreen& saved) {
  if (!saved || !ActiveScreen()) return;
  *ActiveScreen() = *saved;
  ActiveScreen()->signature = ScreenBuffer::Signature::kActive;
}

void RestoreScreen(SavedScreen saved) {
  if (!saved) return;
  CopyToActiveScreen(saved);
  ForgetConsoleContents();
  MarkAllRowsDirty();
  FlushScreen();
}

}  // namespace zorv::textui
