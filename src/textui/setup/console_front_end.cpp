#include "textui/setup/console_front_end.h"

#include "engine/post_screen_client.h"
#include "textui/popups/dialogs.h"
#include "textui/screen.h"
#include "textui/setup/text_application.h"

namespace zorv::textui {

bool ConsoleFrontEnd::Confirm(const engine::Confirmation& confirmation) {
  const efi::MessageRecord message = engine::EngineMessage(confirmation.title, confirmation.question);
  return RunTextMessageBox(message, efi::MessageBoxType::kYesNo).valueOr(efi::kNoAnswer) == efi::kAnswerAccepted;
}

bool ConsoleFrontEnd::HasApplication() const { return TextApplication::Current() != nullptr; }

void ConsoleFrontEnd::EndApplication(bool /*nested*/) {
  // The engine is about to clear the console.
  ForgetConsoleContents();
  // Its pages share their records, so they outlast the engine's tables until the owner lets go of them.
  if (TextApplication* application = TextApplication::Current()) application->SetExitRequested(true);
}

}  // namespace zorv::textui
