#include "board/drivers/console.h"

#include "base/protocols.h"
#include "base/secret.h"
#include "base/singleton.h"
#include "uefi/console_control.h"
#include "uefi/graphics_output.h"

namespace zorv::board {
namespace {

// While locked, keys reach nobody; typing the password and Enter unlocks.
class InputLock {
 public:
  bool locked() const { return password_.has_value(); }
  void Lock(TextView password) { password_.emplace(password); }

  void Type(char16_t character) {
    if (character != efi::kCharEnter) {
      if (character != 0 && typed_.size() <= password_->size()) typed_.Append(character);
      return;
    }
    if (typed_ == *password_) password_.reset();
    typed_.Clear();
  }

 private:
  std::optional<Secret> password_;
  Secret typed_;
};

struct Console {
  efi::SimpleTextInputExProtocol* input = nullptr;
  efi::ConsoleKeyProtocol keys{};
  efi::ScreenMode mode = efi::ScreenMode::kText;
  std::vector<efi::KeyRecord> injected;
  InputLock lock;
};

Result<efi::KeyRecord> NextKey(Console& console) {
  if (!console.injected.empty()) {
    const efi::KeyRecord key = console.injected.front();
    console.injected.erase(console.injected.begin());
    return key;
  }
  efi::KeyData data{};
  TRY(console.input->ReadKeyStrokeEx(console.input, &data));
  return efi::KeyRecord{data.key.scanCode, data.key.character, data.shiftState, data.toggleState};
}

Status EFIAPI Reset(efi::ConsoleKeyProtocol*, efi::Boolean extendedVerification) {
  Console& console = Singleton<Console>();
  console.injected.clear();
  return console.input->Reset(console.input, extendedVerification);
}

Status EFIAPI ReadKey(efi::ConsoleKeyProtocol*, efi::KeyRecord* record) {
  if (!record) return Status::kInvalidParameter;
  Console& console = Singleton<Console>();
  while (console.lock.locked()) console.lock.Type(TRY(NextKey(console)).character);
  *record = TRY(NextKey(console));
  return Status::kSuccess;
}

Status EFIAPI GetMode(efi::ConsoleControlProtocol*, efi::ScreenMode* mode, efi::Boolean* hasGraphics,
                      efi::Boolean* inputLocked) {
  const Console& console = Singleton<Console>();
  if (mode) *mode = console.mode;
  if (hasGraphics) *hasGraphics = IsProtocolInstalled(efi::GraphicsOutputProtocol::kGuid);
  if (inputLocked) *inputLocked = console.lock.locked();
  return Status::kSuccess;
}

// Text and graphics share one frame buffer on this board, so there is nothing to switch.
Status EFIAPI SetMode(efi::ConsoleControlProtocol*, efi::ScreenMode mode) {
  if (mode != efi::ScreenMode::kText && mode != efi::ScreenMode::kGraphics) return Status::kInvalidParameter;
  Singleton<Console>().mode = mode;
  return Status::kSuccess;
}

Status EFIAPI LockStdIn(efi::ConsoleControlProtocol*, const char16_t* password) {
  if (!password) return Status::kInvalidParameter;
  Singleton<Console>().lock.Lock(password);
  return Status::kSuccess;
}

}  // namespace

Status StartConsoleKeys() {
  Console& console = Singleton<Console>();
  console.input = HandleProtocol<efi::SimpleTextInputExProtocol>(System().consoleInHandle);
  if (!console.input) return Status::kNotFound;
  console.keys = {Reset, ReadKey, console.input->WaitForKeyEx};
  for (const Handle handle : {System().consoleInHandle, System().consoleOutHandle}) {
    if (!HandleProtocol<efi::ConsoleKeyProtocol>(handle)) TRY(InstallProtocol(console.keys, handle));
    if (!HandleProtocol<efi::SimpleTextInputExProtocol>(handle)) TRY(InstallProtocol(*console.input, handle));
  }
  return Status::kSuccess;
}

void InjectKey(const efi::KeyRecord& key) { Singleton<Console>().injected.push_back(key); }

Status StartConsoleControl() {
  static efi::ConsoleControlProtocol protocol{GetMode, SetMode, LockStdIn};
  return InstallProtocol(protocol).status();
}

}  // namespace zorv::board
