// Logs what the board's screen, key and pointer protocols give, until Esc.
#include "base/event.h"
#include "tests/emulator/drivers/support/screen_mode.h"
#include "tests/emulator/drivers/support/test_driver.h"
#include "uefi/board/console_key.h"
#include "uefi/board/pointer.h"

namespace zorv::test {

Status RunTestDriver() {
  const efi::GraphicsModeInfo screen = TRY(SetFirstWideMode());
  auto* keys = HandleProtocol<efi::ConsoleKeyProtocol>(System().consoleOutHandle);
  auto* pointer = LocateProtocol<efi::PointerProtocol>();
  // Sets the pointer's range to the screen's size, so that positions come out in pixels.
  TRY(pointer->SetArea(pointer, 0, 0, screen.width, screen.height));
  DebugPrint("screen %dx%d\n", screen.width, screen.height);

  efi::KeyRecord key{};
  // The key record outlives each turn, so Escape is seen by the loop's condition after it has been
  // logged. The pause of 10 ms keeps the polling from running flat out.
  for (auto last = efi::PointerButton::kNone; key.scanCode != efi::ScanCode::kEscape; Stall(10ms)) {
    // An error here commonly means that no key is waiting, so it does not end the loop.
    if (!IsError(keys->ReadKey(keys, &key))) DebugPrint("key %d %d %x\n", key.scanCode, key.character, key.shiftState);
    int32_t x = 0, y = 0, z = 0;
    efi::PointerButton button{};
    TRY(pointer->Poll(pointer));
    TRY(pointer->GetPosition(pointer, &x, &y, &z));
    TRY(pointer->GetButton(pointer, &button));
    // Logs changes only: a press and its release give one line each, while movement alone gives
    // none.
    if (std::exchange(last, button) != button) DebugPrint("button %d at %d,%d\n", button, x, y);
  }
  return Status::kSuccess;
}

}  // namespace zorv::test
