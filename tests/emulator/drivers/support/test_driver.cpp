/*
 * Hooks the POST screen protocol when the image starts, so that the test runs once the firmware
 * asks for setup or boot, and then hands over to the procedure that was there before.
 */
#include "tests/emulator/drivers/support/test_driver.h"

#include "base/image_main.h"
#include "uefi/board/post_screen.h"

namespace zorv {
namespace {

decltype(efi::PostScreenProtocol::EnterSetupOrBoot) mainProcedure;

Status EFIAPI RunThenBoot() {
  // Put back before the test runs, so that a call through the protocol from then on does not start
  // the test again.
  LocateProtocol<efi::PostScreenProtocol>()->EnterSetupOrBoot = mainProcedure;
  DebugPrint("test driver: %r\n", test::RunTestDriver());
  return mainProcedure();
}

}  // namespace

Status ImageMain() {
  auto* postScreen = LocateProtocol<efi::PostScreenProtocol>();
  ASSERT(postScreen);
  mainProcedure = std::exchange(postScreen->EnterSetupOrBoot, RunThenBoot);
  return Status::kSuccess;
}

}  // namespace zorv
