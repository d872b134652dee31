// An operating system takes over the screen with the logo still on it, but a UEFI shell needs a clean text console.
// Which of the two an image is shows only once it runs.
#pragma once

namespace zorv::post {

// Until it is stopped, clears the screen when a shell announces itself.
void StartWatchingForShell();
void StopWatchingForShell();

}  // namespace zorv::post
