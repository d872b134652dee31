/*
 * Serves keys and console modes to the firmware on top of Simple Text Input Ex. Reads take
 * injected keys first and then the keyboard's, and pass through a lock that swallows them until
 * the password is typed. The protocol functions share one Console singleton, since their callers
 * hand over no state of the driver's. StartConsoleKeys has to run before keys are read or reset,
 * as it finds the input protocol that both use.
 */
#include "board/drivers/console.h"

#include "base/protocols.h"
#include "base/secret.h"
#include "base/sha256.h"
#include "base/singleton.h"
#include "base/utf8.h"
#include "uefi/console_control.h"
#include "uefi/graphics_output.h"

namespace zorv::board {
namespace {

// The same form as the build gives a one-way setting: the SHA-256 of the text's UTF-8 bytes, in lower-case hex.
Text OneWayForm(const Secret& text) {
  SecretBytes bytes;
  AppendUtf8(bytes, text.view());
  return Sha256Hex(bytes);
}

// While locked, keys reach nobody; typing the password and Enter unlocks. The locker gives the password in its one-way
// form, which is all that an image needs to hold.
class InputLock {
 public:
  bool locked() const { return oneWayForm_.has_value(); }
  // The form is compared exactly as given, so anything but 64 lower-case hex digits can never be
  // matched. A second call replaces the first password.
  void Lock(TextView oneWayForm) { oneWayForm_.emplace(oneWayForm); }

  // Call this only while locked, because Enter reads the stored form. Right or wrong, Enter
  // empties the typed text, so each attempt starts afresh.
  void Type(char16_t character) {
    if (character != efi::kCharEnter) {
      // Keys without a character, such as the arrows, are ignored. Characters past the 256th are
      // dropped, so the buffer stays bounded however long somebody types.
      if (character != 0 && typed_.size() < kLongestTyped) typed_.Append(character);
      return;
    }
    if (OneWayForm(typed_) == *oneWayForm_) oneWayForm_.reset();
    typed_.Clear();
  }

 private:
  static constexpr size_t kLongestTyped = 256;

  std::optional<Text> oneWayForm_;
  Secret typed_;
};

struct Console {
  efi::SimpleTextInputExProtocol* input = nullptr;
  efi::ConsoleKeyProtocol keys{};
  efi::ScreenMode mode = efi::ScreenMode::kText;
  std::vector<efi::KeyRecord> injected;
  InputLock lock;
};

// Injected keys come out in the order they were added. With none left, an empty keyboard's error
// goes back to the caller through TRY.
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

// Drops injected keys that are still waiting, but leaves the lock as it is: a reset does not
// unlock.
Status EFIAPI Reset(efi::ConsoleKeyProtocol*, efi::Boolean extendedVerification) {
  Console& console = Singleton<Console>();
  console.injected.clear();
  return console.input->Reset(console.input, extendedVerification);
}

// While locked, this consumes whatever is waiting and returns the input's error once nothing is
// left. The typed text survives between calls, so a password may arrive over many polls. The Enter
// that unlocks is swallowed too, and the caller gets the key after it.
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
  // A caller may pass null for any answer it does not need.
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
  // Handles that already have a protocol keep theirs, which also covers both handles being the
  // same one: the second pass then finds the protocols in place.
  for (const Handle handle : {System().consoleInHandle, System().consoleOutHandle}) {
    if (!HandleProtocol<efi::ConsoleKeyProtocol>(handle)) TRY(InstallProtocol(console.keys, handle));
    if (!HandleProtocol<efi::SimpleTextInputExProtocol>(handle)) TRY(InstallProtocol(*console.input, handle));
  }
  return Status::kSuccess;
}

void InjectKey(const efi::KeyRecord& key) { Singleton<Console>().injected.push_back(key); }

Status StartConsoleControl() {
  // Static, because the protocol stays in use long after this function returns.
  static efi::ConsoleControlProtocol protocol{GetMode, SetMode, LockStdIn};
  return InstallProtocol(protocol).status();
}

}  // namespace zorv::board
