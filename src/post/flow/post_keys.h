// The keys of POST: DEL, F2 and '.' for setup, F8 for the boot menu, the hot keys, and TAB to hide the logo.
#pragma once

#include <span>

#include "post/flow/boot_flow.h"
#include "uefi/board/console_key.h"

namespace zorv::post {

// A key of the board's own: answers with what is to be done, or with null for any other key. This board has none.
using OemKeyFunction = BootFlowRule::Action (*)(const efi::KeyRecord& key);
void SetOemKeys(std::span<const OemKeyFunction> functions);

// Whether setup or some way of booting has been asked for.
bool IsPostDecided();

// Acts on the waiting keys, unless POST is decided.
Status PollPostKeys();

// Runs the key hook twice a second, from the moment the POST screen is up until someone else reads the keyboard.
void StartPostKeyTimer();
void StopPostKeyTimer();

}  // namespace zorv::post
