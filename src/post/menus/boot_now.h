// The state that the boot menus share: their entries, and the one the user picked.
#pragma once

#include <optional>
#include <vector>

#include "base/result.h"
#include "base/text.h"
#include "uefi/board/post_screen.h"

namespace zorv::post {

struct BootNow {
  // By boot menu entry. Empty for one that is kept out of sight.
  std::vector<Text> names;
  std::optional<uint16_t> chosen;
};

BootNow& BootNowList();

// Counts the entries into "BootNowCount" and names them. Opening a boot menu counts as entering setup, so this may ask
// for the password.
Status BuildBootNowList();

// Asks for a boot device with a popup menu: the text one, or the select box of the graphical setup. Notes the choice,
// or that setup is to be entered instead, and returns the menu's status.
Status AskForBootDevice(decltype(efi::PostScreenProtocol::DisplayPopupMenu) popupMenu);

// Unless setup is to be entered, boots the chosen entry and, when that comes back, every other enabled one.
void BootFromBbsMenu();

// The text boot menus: a popup menu, and a box of its own.
Status ShowPostBootMenu();
void ShowBbsMenu();

}  // namespace zorv::post
