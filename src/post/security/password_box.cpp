#include "post/security/password_box.h"

#include "base/cpu.h"
#include "engine/hii/strings.h"
#include "engine/hooks.h"
#include "post/console.h"
#include "post/post_add_on.h"
#include "post/screen/graphics.h"
#include "textui/console_cursor.h"
#include "textui/drawing.h"
#include "textui/keys.h"
#include "textui/text_metrics.h"

namespace zorv::post {
namespace {

using textui::CellPosition;
using textui::CellRect;

constexpr textui::Attribute kBoxColors = textui::kWhite | textui::kOnBlue;
constexpr textui::Attribute kFieldColors = textui::kBlue | textui::kOnLightGray;

// Polls, because a prompt may run in a notification, where the firmware does not let us wait. Nothing typed ahead is
// dropped: people type a password fast.
efi::KeyRecord NextKey() {
  for (;; cpu::Pause()) {
    if (const Result<efi::KeyRecord> key = textui::ReadKey()) return *key;
  }
}

void DrawRow(CellPosition at, int width, TextView text, textui::Attribute colors) {
  textui::FillArea({at.column, at.row, width, 1}, colors);
  textui::DrawString(at.column, at.row, text, colors);
  textui::MarkRowsDirty(at.row, at.row);
  textui::FlushScreen();
}

void EnterTextMode() {
  SetScreenMode(efi::ScreenMode::kText);
  if (QueryTextMode() != TextModeSize{textui::ScreenColumns(), textui::ScreenRows()}) {
    IgnoreError(textui::SelectTextMode());
  }
  textui::ClearGraphicsScreen();
  textui::FlushScreen();
}

CellPosition OpenTextBox(const Text& title, int innerWidth) {
  constexpr int kPadding = 2;  // The frame and a blank, on each side.
  constexpr int kOneLineHeight = 5;
  EnterTextMode();

  const int wanted = std::max(innerWidth, textui::TextWidth(title) + kPadding) + 2 * kPadding;
  const int width = std::min(wanted, textui::ScreenColumns() - 2);
  const int lines = AlignUp(wanted, width) / width;
  const CellRect box{(textui::ScreenColumns() - width - 2) / 2, (textui::ScreenRows() - kOneLineHeight) / 2, width,
                     kOneLineHeight + lines - 1};
  textui::DrawBox(box, kBoxColors);
  textui::DrawAlignedString(box.column + kPadding, box.lastColumn(), box.row, efi::TextAlignment::kCenter, title,
                            kBoxColors);
  textui::MarkRowsDirty(box.row, box.lastRow());
  textui::FlushScreen();
  return {box.column + kPadding, box.row + lines + 1};
}

Result<Secret> ReadTextEntry(size_t maxLength, CellPosition field) {
  const textui::ConsoleCursor cursor;
  for (Secret entry;;) {
    DrawRow(field, static_cast<int>(maxLength), Text(entry.size(), u'*'), kFieldColors);
    cursor.ShowAt({field.column + static_cast<int>(std::min(entry.size(), maxLength - 1)), field.row}, kFieldColors);

    const efi::KeyRecord key = NextKey();
    if (key.character == efi::kCharEnter) return entry;
    if (key.character == 0 && key.scanCode == efi::ScanCode::kEscape) return Status::kAborted;
    if (key.character == 0 && key.scanCode == efi::ScanCode::kNone) engine::Hooks().keyRejected();
    if (key.character == efi::kCharBackspace) entry.RemoveLast();
    if (key.character >= u' ' && key.character <= u'~' && entry.size() < maxLength) entry.Append(key.character);
  }
}

}  // namespace

int PasswordMessageWidth(efi::StringId message) { return textui::TextWidth(engine::EngineText(message)); }

CellPosition OpenPasswordBox(efi::StringId title, int width) {
  const efi::PostAddOnProtocol* addOn = ConnectPostAddOn();
  if (!addOn) return OpenTextBox(engine::EngineText(title), width);
  size_t column = 0, row = 0;
  addOn->OpenPasswordBox(title, width, &column, &row);
  return {static_cast<int>(column), static_cast<int>(row)};
}

Result<Secret> ReadPasswordEntry(size_t maxLength, CellPosition field) {
  const efi::PostAddOnProtocol* addOn = ConnectPostAddOn();
  if (!addOn) return ReadTextEntry(maxLength, field);
  SecretText buffer(maxLength + 1);
  TRY(addOn->ReadPasswordEntry(buffer.data(), maxLength, field.column, field.row));
  buffer.back() = 0;
  return Secret{buffer.data()};
}

void ShowPasswordMessage(int width, efi::StringId message, CellPosition at, MessageWait wait) {
  if (const efi::PostAddOnProtocol* addOn = ConnectPostAddOn()) {
    return addOn->ShowPasswordMessage(width, message, at.column, at.row, wait == MessageWait::kForEnter);
  }
  DrawRow(at, width, engine::EngineText(message), kBoxColors);
  if (wait == MessageWait::kNone) return;
  while (NextKey().character != efi::kCharEnter) {
  }
  DrawRow(at, std::max(width, PasswordMessageWidth(message)), {}, kBoxColors);
}

}  // namespace zorv::post
