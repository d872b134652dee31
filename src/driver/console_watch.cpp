#include "driver/console_watch.h"

#include <algorithm>

#include "base/protocols.h"
#include "engine/state.h"
#include "post/screen/graphics.h"
#include "post/screen/post_screen.h"
#include "uefi/console_control.h"
#include "uefi/device_path.h"
#include "uefi/graphics_output.h"
#include "uefi/system_table.h"
#include "uefi/text_input.h"
#include "uefi/text_output.h"

namespace zorv::driver {
namespace {

constexpr Guid kProtocols[] = {efi::GraphicsOutputProtocol::kGuid, efi::ConsoleControlProtocol::kGuid,
                               efi::SimpleTextInputProtocol::kGuid, efi::SimpleTextOutputProtocol::kGuid};

}  // namespace

// The driver is of use without a POST screen: a console that cannot be watched is left out, and only the last
// registration decides.
Status ConsoleWatch::RegisterConsoleNotifies() {
  decltype(events_) events;
  for (const Console console : {kGraphics, kConsoleControl, kTextInput, kTextOutput}) {
    Result<Event> event = Event::OnProtocol(kProtocols[console], [this, console] { OnConsoleProtocolNotify(console); });
    if (event) events[console] = *std::move(event);
  }
  graphicsChanged_ = TRY(Event::OnProtocol(kProtocols[kGraphics], [] { post::LocateGraphicsOutput(); }));
  events_ = std::move(events);
  return Status::kSuccess;
}

void ConsoleWatch::NoticePresentConsoles() const {
  for (const Event& event : events_) {
    if (event) event.Signal();
  }
  graphicsChanged_.Signal();
}

void ConsoleWatch::OnConsoleProtocolNotify(Console console) {
  engine::EngineState& state = engine::State();
  if (state.postStatus >= engine::PostStatus::kEnteringSetup || !TakeArrivals(console) || arrived_[console]) return;
  if (console == kTextInput && !System().conIn) return;
  arrived_[console] = true;
  // The board's key protocol is on the output's handle, which may come later than the keyboard.
  if (arrived_[kTextInput] && System().consoleOutHandle) System().consoleInHandle = System().consoleOutHandle;
  if (std::ranges::count(arrived_, false) != 0 || !System().conIn || state.postScreenReady) return;
  post::InitPostScreen();
  post::PreparePostHotKeys();
}

bool ConsoleWatch::TakeArrivals(Console console) {
  bool any = false;
  while (const Handle handle = events_[console].NextNotifiedHandle()) {
    if (console == kGraphics) {
      // One without a path is the console splitter's, which stands for no screen of its own.
      if (!HandleProtocol<efi::DevicePathProtocol>(handle)) continue;
      engine::State().graphicsOutput = HandleProtocol<efi::GraphicsOutputProtocol>(handle);
    }
    any = true;
  }
  return any;
}

}  // namespace zorv::driver
