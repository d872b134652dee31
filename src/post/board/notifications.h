// Hook bodies that pass a moment of POST, setup or booting on to the board's other modules, or act for them.
#pragma once

#include "uefi/types.h"

namespace zorv::post {

// Restarts the system when a driver has asked for that.
void ProcessResetRequest();
// Signals the console-ready group now or, without a keyboard yet, when one arrives.
void SignalConsoleReady();
void NotifyPostKeyPoll();
void NotifyOsLoaderPolicySetup();
void NotifyBootStart();
void NotifyBootReturned();

// Boots the choice of a boot menu, after noting that there was one.
void MarkBbsPopupAndBoot();
// A legacy boot that came back is not one to repeat in a silent boot.
Status DeleteLastBoot();
Status CountSettingsUpdates();

}  // namespace zorv::post
