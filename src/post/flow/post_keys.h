// The keys of POST: DEL, F2 and '.' for setup, F8 for the boot menu, the hot keys, and TAB to hide the logo.
#pragma once

#include "uefi/types.h"

namespace zorv::post {

// Acts on the waiting keys, unless an earlier key has already decided how POST goes on.
Status PollPostKeys();

// Runs the key hook twice a second, from the moment the POST screen is up until someone else reads the keyboard.
void StartPostKeyTimer();
void StopPostKeyTimer();

}  // namespace zorv::post
