// Board.efi: the reference board's drivers on the emulated machine. It starts before Setup.efi.
#include "base/image_main.h"
#include "base/protocols.h"
#include "board/drivers/boot_flow.h"
#include "board/drivers/drivers.h"
#include "board/drivers/lockable_drive.h"
#include "board/emulator/boot_flow_protocol.h"
#include "board/emulator/dram_registers.h"
#include "board/emulator/loader_volume.h"
#include "board/emulator/panel.h"
#include "board/emulator/screen_modes.h"
#include "board/emulator/stock_logo.h"
#include "board/emulator/stock_menu.h"
#include "board/emulator/stock_variables.h"
#include "board/emulator/usb_tablet.h"

namespace zorv {
namespace {

Status EFIAPI Run() { return board::RunBootFlow(); }

}  // namespace

Status ImageMain() {
  static board::BootFlowProtocol bootFlow{Run};
  TRY(InstallProtocol(bootFlow));

  // Once something is hooked this image must stay loaded, so failures from here on are only reported.
  constexpr board::Driver kEmulatorDrivers[] = {
      {"stock menu removal", board::RemoveStockMenu},
      {"stock variables", board::TakeOverStockVariables},
      {"screen modes", board::OfferReferenceModeFirst},
      {"stock logo removal", board::RemoveStockLogo},
      {"loader volume removal", board::RemoveLoaderVolume},
      {"panel", board::DescribePanel},
      {"USB tablet", board::StartUsbTablet},
      {"DRAM registers", board::MapDramRegisters},
      {"lockable drive", board::StartLockableDrive},
  };
  board::StartDrivers(kEmulatorDrivers);
  board::StartDrivers();
  return Status::kSuccess;
}

}  // namespace zorv
