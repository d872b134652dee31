/*
 * Starts drivers from a table, from top to bottom, each one returning before the next begins. The
 * table's order is thus its dependency order, and a new entry belongs below whatever it looks up.
 * A failure is printed and passed over, so a later driver may find a protocol missing.
 */
#include "board/drivers/drivers.h"

#include "base/debug.h"
#include "board/drivers/console.h"
#include "board/drivers/console_font.h"
#include "board/drivers/fans/fans.h"
#include "board/drivers/flash/flash_driver.h"
#include "board/drivers/hash.h"
#include "board/drivers/image_packages.h"
#include "board/drivers/screen_keyboard/screen_keyboard.h"
#include "board/drivers/sensors/hardware_monitor.h"
#include "board/drivers/sensors/memory_profiles.h"
#include "board/drivers/sensors/system_info.h"
#include "board/drivers/setup/factory_settings.h"
#include "board/drivers/setup/setup_forms.h"

namespace zorv::board {
namespace {

// In starting order: a driver may use the protocols of those above it.
constexpr Driver kDrivers[] = {
    {"factory settings", StoreFactorySettings},
    {"setup forms", StartSetupForms},
    {"console keys", StartConsoleKeys},
    {"console font", StartConsoleFont},
    {"flash", StartFlashDriver},
    {"image packages", StartImagePackages},
    {"on-screen keyboard", StartScreenKeyboard},
    {"hash", StartHash},
    {"system information", StartSystemInfo},
    {"hardware monitor", StartHardwareMonitor},
    {"memory profiles", StartMemoryProfiles},
    {"fans", StartFans},
};

}  // namespace

void StartDrivers(std::span<const Driver> drivers) {
  for (const Driver& driver : drivers) {
    const Status status = driver.start();
    // Firmware print formats, not those of printf: %a takes an 8-bit string and %r a status.
    if (IsError(status)) DebugPrint("board: driver '%a' failed: %r\n", driver.name, status);
  }
}

// The array converts to a span, which picks the overload above; the boot flow calls that one with
// a table of its own.
void StartDrivers() { StartDrivers(kDrivers); }

}  // namespace zorv::board
