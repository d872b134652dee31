// The Console Control protocol, which switches the screen between text and graphics and locks the keyboard.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

enum class ScreenMode : uint32_t { kText, kGraphics };

struct ConsoleControlProtocol {
  static constexpr Guid kGuid = "F42F7782-012E-4C12-9956-49F94304F721"_guid;

  Status(EFIAPI* GetMode)(ConsoleControlProtocol* self, ScreenMode* mode, Boolean* hasGraphics, Boolean* inputLocked);
  Status(EFIAPI* SetMode)(ConsoleControlProtocol* self, ScreenMode mode);
  Status(EFIAPI* LockStdIn)(ConsoleControlProtocol* self, const char16_t* password);
};

}  // namespace zorv::efi
