// What the parts of POST share beyond the engine's state: the pending boot request and the look of the screen.
#pragma once

#include "base/variables.h"

namespace zorv::efi {
struct PasswordPolicyProtocol;
}

namespace zorv::post {

// A request for how this boot is to go on. Each selects a rule of the boot flow (post/flow/boot_flow.h).
enum class BootFlow : uint32_t {
  kNormal = 0,
  kNoBootDevice = 1,
  kPage2 = 2,
  kBootToSetup = 4,
  kStop = 5,
  kBootMenu = 6,
  kSilent = 7,
  kPage9 = 9,
  kHotKeyBoot = 0x0A,
  kOemLogo = 0x0B,
  kOemKey = 0x1005,
  kFlashUpdate = 0xA001,
  kFlashUpdate2 = 0xA002,
};

// Any other value that is stored counts as kLogo.
enum class QuietBoot : uint8_t { kOff = 0, kLogo = 1, kScaledLogo = 2 };

struct PostState {
  // The request that a key or a rule has just raised. "BootFlow" holds the one that the rules act on.
  BootFlow bootRequest = BootFlow::kNormal;
  // The boot flow forbids booting: whenever setup ends, it opens again.
  bool stayInSetup = false;
  // Setup or a boot menu has been opened in this boot.
  bool setupEntered = false;
  // Off while setup has the screen.
  bool messagesEnabled = true;
  // Goes to kOff when the text screen replaces the logo.
  QuietBoot quietBoot = QuietBoot::kOff;
  // Null on a board that always wants the boot password.
  const efi::PasswordPolicyProtocol* passwordPolicy = nullptr;
  // The graphical setup, set by the driver's entry.
  Status (*runGraphicalSetup)() = nullptr;

  bool logoShown() const { return quietBoot != QuietBoot::kOff; }
};

PostState& Post();

// "BootFlow" lasts for one boot. It reads as kNormal when it is missing.
BootFlow ReadBootFlow();
void WriteBootFlow(BootFlow flow);
// Forgets both forms of the request.
void ClearBootRequest();

}  // namespace zorv::post
