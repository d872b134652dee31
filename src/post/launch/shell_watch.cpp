#include "post/launch/shell_watch.h"

#include <array>

#include "base/event.h"
#include "base/singleton.h"
#include "post/screen/bgrt.h"
#include "textui/screen.h"
#include "uefi/text_output.h"

namespace zorv::post {
namespace {

// The old shell's interface and the current shell's protocol.
constexpr std::array kShellProtocols = {"47C7B223-C42A-11D2-8E57-00A0C969723B"_guid,
                                        "6302D008-7F9B-4F30-87AC-60C9FEF5DA4E"_guid};
constexpr size_t kShellTextMode = 3;

struct ShellWatch {
  std::vector<Event> events;
};

void OnShellStarted() {
  InvalidateBgrt();
  textui::ClearGraphicsScreen();
  if (efi::SimpleTextOutputProtocol* console = System().conOut) {
    IgnoreError(console->ClearScreen(console));
    IgnoreError(console->EnableCursor(console, true));
    IgnoreError(console->SetMode(console, kShellTextMode));
  }
  StopWatchingForShell();
}

}  // namespace

void StartWatchingForShell() {
  StopWatchingForShell();
  for (const Guid& protocol : kShellProtocols) {
    Singleton<ShellWatch>().events.push_back(Event::OnProtocol(protocol, OnShellStarted).valueOr({}));
  }
}

void StopWatchingForShell() { Singleton<ShellWatch>().events.clear(); }

}  // namespace zorv::post
