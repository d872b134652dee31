#include "engine/post_screen_client.h"

#include "base/protocols.h"
#include "engine/hii/strings.h"

namespace zorv::engine {
namespace {

Result<efi::PostScreenProtocol*> InstalledPostScreen() {
  auto* screen = LocateProtocol<efi::PostScreenProtocol>();
  if (!screen) return Status::kNotFound;
  return screen;
}

}  // namespace

Result<uint8_t> ShowMessageBox(const Text& title, const Text& text, efi::MessageBoxType type) {
  auto* screen = TRY(InstalledPostScreen());
  uint8_t answer = efi::kNoAnswer;
  TRY(screen->DisplayMessageBox(title.c_str(), text.c_str(), type, &answer));
  return answer;
}

Result<uint8_t> ShowMessageBox(const efi::MessageRecord& message, efi::MessageBoxType type) {
  return ShowMessageBox(HiiText(message.strings, message.title), HiiText(message.strings, message.text), type);
}

efi::MessageRecord EngineMessage(efi::StringId title, efi::StringId text) {
  return {.title = title, .strings = kEngineStrings, .text = text};
}

Status ShowTimedMessageBox(const Text& title, const Text& text, uint64_t seconds) {
  auto* screen = TRY(InstalledPostScreen());
  efi::EventHandle timer = nullptr;
  return screen->DisplayTimedMessageBox(title.c_str(), text.c_str(), seconds, &timer);
}

Status ShowPostMessage(const Text& message) { return TRY(InstalledPostScreen())->DisplayPostMessage(message.c_str()); }

}  // namespace zorv::engine
