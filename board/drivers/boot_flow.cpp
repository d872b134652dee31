#include "board/drivers/boot_flow.h"

#include "base/debug.h"
#include "base/protocols.h"
#include "board/drivers/boot_options.h"
#include "board/drivers/console.h"
#include "board/drivers/drivers.h"
#include "board/drivers/network/ip4_config.h"
#include "board/drivers/network/pppoe_carrier.h"
#include "board/drivers/sign_on.h"
#include "uefi/board/post_screen.h"

namespace zorv::board {
namespace {

Status ConnectControllers() {
  // Most handles are no controller, and say so.
  for (const Handle handle : AllHandles()) IgnoreError(Boot().ConnectController(handle, nullptr, nullptr, true));
  return Status::kSuccess;
}

// Console Control comes last: the POST screen that it brings up asks for the passwords of locked drives.
constexpr Driver kBootDrivers[] = {
    {"controllers", ConnectControllers},  {"IP4 Config", StartIp4Config}, {"PPPoE carrier", StartPppoeCarrier},
    {"boot options", RefreshBootOptions}, {"sign-on", StartSignOn},       {"Console Control", StartConsoleControl},
};

}  // namespace

Status RunBootFlow() {
  StartDrivers(kBootDrivers);
  auto* postScreen = LocateProtocol<efi::PostScreenProtocol>();
  if (!postScreen) return Status::kNotFound;
  DebugPrint("board: entering POST\n");
  return postScreen->EnterSetupOrBoot();
}

}  // namespace zorv::board
