// The board's extended key input, found on the console-in handle. Every key of POST and setup is read through it.
#pragma once

#include "uefi/text_input.h"

namespace zorv::efi {

// Positions on the keyboard. Only the lock keys, which have no scan code, are told apart by position.
enum class PhysicalKey : uint32_t { kUnknown = 0, kCapsLock = 31, kNumLock = 85, kScrollLock = 103 };

struct KeyRecord {
  ScanCode scanCode;
  char16_t character;
  uint32_t shiftState;
  uint8_t toggleState;
  PhysicalKey physicalKey;
  uint32_t reserved;

  // A modifier pressed alone is reported as a key without scan code or character; it counts as no key.
  constexpr bool isPartial() const {
    return (toggleState & kKeyStateExposed) != 0 && scanCode == ScanCode::kNone && character == 0;
  }
};
static_assert(sizeof(KeyRecord) == 20);

struct ConsoleKeyProtocol {
  static constexpr Guid kGuid = "0ADFB62D-FF74-484C-8944-F85C4BEA87A8"_guid;

  Status(EFIAPI* Reset)(ConsoleKeyProtocol* self, Boolean extendedVerification);
  Status(EFIAPI* ReadKey)(ConsoleKeyProtocol* self, KeyRecord* key);
  EventHandle WaitForKey;
};

}  // namespace zorv::efi
