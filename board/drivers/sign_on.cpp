#include "board/drivers/sign_on.h"

#include "base/event.h"
#include "base/format.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "settings/product.h"
#include "uefi/board/boot_peers.h"
#include "uefi/board/post_screen.h"

namespace zorv::board {
namespace {

struct SignOn {
  Event consoleReady;
};

void Print() {
  auto* screen = LocateProtocol<efi::PostScreenProtocol>();
  if (!screen) return;
  Singleton<SignOn>().consoleReady.Close();
  using namespace settings;
  for (const Text& line : {Format(u"%a %a, BIOS %a of %a", kBrand, kModel, kVersion, kDate),
                           Text{u"Press DEL or F2 for setup, F8 for the boot menu."}}) {
    IgnoreError(screen->DisplayPostMessage(line.c_str()));
  }
}

}  // namespace

Status StartSignOn() {
  Singleton<SignOn>().consoleReady = TRY(Event::InGroup(efi::kConsoleReadyGroup, Print));
  return Status::kSuccess;
}

}  // namespace zorv::board
