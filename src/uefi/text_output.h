// The Simple Text Output protocol.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

// In a string these two select the glyph width of the characters after them, and take no cell themselves.
inline constexpr char16_t kNarrowChar = 0xFFF0;
inline constexpr char16_t kWideChar = 0xFFF1;

struct TextOutputMode {
  int32_t maxMode;
  int32_t mode;
  int32_t attribute;
  int32_t cursorColumn;
  int32_t cursorRow;
  Boolean cursorVisible;
};

struct SimpleTextOutputProtocol {
  static constexpr Guid kGuid = "387477C2-69C7-11D2-8E39-00A0C969723B"_guid;

  Status(EFIAPI* Reset)(SimpleTextOutputProtocol* self, Boolean extendedVerification);
  Status(EFIAPI* OutputString)(SimpleTextOutputProtocol* self, const char16_t* text);
  Status(EFIAPI* TestString)(SimpleTextOutputProtocol* self, const char16_t* text);
  Status(EFIAPI* QueryMode)(SimpleTextOutputProtocol* self, size_t mode, size_t* columns, size_t* rows);
  Status(EFIAPI* SetMode)(SimpleTextOutputProtocol* self, size_t mode);
  Status(EFIAPI* SetAttribute)(SimpleTextOutputProtocol* self, size_t attribute);
  Status(EFIAPI* ClearScreen)(SimpleTextOutputProtocol* self);
  Status(EFIAPI* SetCursorPosition)(SimpleTextOutputProtocol* self, size_t column, size_t row);
  Status(EFIAPI* EnableCursor)(SimpleTextOutputProtocol* self, Boolean visible);
  TextOutputMode* mode;
};
static_assert(sizeof(SimpleTextOutputProtocol) == 80);

}  // namespace zorv::efi
