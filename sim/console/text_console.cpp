#include "sim/console/text_console.h"

#include "base/protocols.h"
#include "sim/console/display.h"
#include "sim/core/service.h"

namespace zorv::sim {
namespace {

constexpr size_t kLargestAttribute = 0x7F;

}  // namespace

void TextConsole::SetModes(std::vector<Mode> modes) {
  modes_ = std::move(modes);
  state_ = {.maxMode = static_cast<int32_t>(modes_.size()), .attribute = Cell{}.attribute};
  cells_.assign(mode().columns * mode().rows, Blank());
}

void TextConsole::Connect() {
  if (protocol_.mode) return;
  protocol_ = {.Reset = SERVICE(TextConsole, Reset),
               .OutputString = SERVICE(TextConsole, OutputString),
               .QueryMode = SERVICE(TextConsole, QueryMode),
               .SetMode = SERVICE(TextConsole, SetMode),
               .SetAttribute = SERVICE(TextConsole, SetAttribute),
               .ClearScreen = SERVICE(TextConsole, ClearScreen),
               .SetCursorPosition = SERVICE(TextConsole, SetCursorPosition),
               .EnableCursor = SERVICE(TextConsole, EnableCursor),
               .mode = &state_};
  System().conOut = &protocol_;
  IgnoreError(Boot().InstallProtocolInterface(&System().consoleOutHandle, &efi::SimpleTextOutputProtocol::kGuid,
                                              efi::InterfaceType::kNative, &protocol_));
}

Text TextConsole::Row(size_t row) const {
  Text text;
  for (size_t column = 0; column < mode().columns; ++column) {
    if (const char16_t character = CellAt(column, row).character) text += character;
  }
  return text.erase(text.find_last_not_of(u' ') + 1);
}

Text TextConsole::Contents() const {
  Text text;
  for (size_t row = 0; row < mode().rows; ++row) text += Row(row) + u'\n';
  return text;
}

Status TextConsole::Reset(efi::SimpleTextOutputProtocol* self, efi::Boolean) {
  state_.attribute = Cell{}.attribute;
  return SetMode(self, 0);
}

void TextConsole::LineFeed() {
  if (static_cast<size_t>(state_.cursorRow) + 1 < mode().rows) {
    ++state_.cursorRow;
    return;
  }
  cells_.erase(cells_.begin(), cells_.begin() + static_cast<ptrdiff_t>(mode().columns));
  cells_.insert(cells_.end(), mode().columns, Blank());
}

void TextConsole::Put(char16_t character) {
  const auto row = static_cast<size_t>(state_.cursorRow);
  cells_[row * mode().columns + static_cast<size_t>(state_.cursorColumn)] = {character, Blank().attribute};
  if (static_cast<size_t>(++state_.cursorColumn) < mode().columns) return;
  state_.cursorColumn = 0;
  LineFeed();
}

Status TextConsole::OutputString(efi::SimpleTextOutputProtocol*, const char16_t* text) {
  written_ += text;
  for (const char16_t character : TextView{text}) {
    if (character == u'\r') {
      state_.cursorColumn = 0;
    } else if (character == u'\n') {
      LineFeed();
    } else if (character == u'\b') {
      state_.cursorColumn = std::max(state_.cursorColumn - 1, 0);
    } else if (character != efi::kNarrowChar && character != efi::kWideChar) {
      Put(character);
      if (IsWideGlyph(character)) Put(0);
    }
  }
  return Status::kSuccess;
}

Status TextConsole::QueryMode(efi::SimpleTextOutputProtocol*, size_t mode, size_t* columns, size_t* rows) {
  if (mode >= modes_.size() || modes_[mode].columns == 0) return Status::kUnsupported;
  *columns = modes_[mode].columns;
  *rows = modes_[mode].rows;
  return Status::kSuccess;
}

Status TextConsole::SetMode(efi::SimpleTextOutputProtocol* self, size_t mode) {
  Mode size{};
  TRY(QueryMode(self, mode, &size.columns, &size.rows));
  state_.mode = static_cast<int32_t>(mode);
  return ClearScreen(self);
}

Status TextConsole::SetAttribute(efi::SimpleTextOutputProtocol*, size_t attribute) {
  if (attribute > kLargestAttribute) return Status::kUnsupported;
  state_.attribute = static_cast<int32_t>(attribute);
  return Status::kSuccess;
}

Status TextConsole::ClearScreen(efi::SimpleTextOutputProtocol* self) {
  cells_.assign(mode().columns * mode().rows, Blank());
  The<Display>().Fill(0);
  return SetCursorPosition(self, 0, 0);
}

Status TextConsole::SetCursorPosition(efi::SimpleTextOutputProtocol*, size_t column, size_t row) {
  if (column >= mode().columns || row >= mode().rows) return Status::kUnsupported;
  state_.cursorColumn = static_cast<int32_t>(column);
  state_.cursorRow = static_cast<int32_t>(row);
  return Status::kSuccess;
}

Status TextConsole::EnableCursor(efi::SimpleTextOutputProtocol*, efi::Boolean visible) {
  state_.cursorVisible = visible;
  return Status::kSuccess;
}

}  // namespace zorv::sim
