#include "update/page/flashing.h"

#include "base/cpu.h"
#include "base/event.h"
#include "base/protocols.h"
#include "base/scoped_value.h"
#include "base/singleton.h"
#include "engine/hii/strings.h"
#include "gui/pages/dialogs/confirm_popup.h"
#include "settings/product.h"
#include "settings/update.h"
#include "strings/qx_flash.h"
#include "uefi/board/flash.h"
#include "uefi/console_control.h"
#include "update/image/flash_driver.h"
#include "update/net/text_scan.h"

namespace zorv::update {
namespace {

using efi::FlashProtocol;

constexpr size_t kLongestDriverText = 255;
constexpr Duration kPauseAfterWrite = 500ms;
constexpr uint16_t kPostCodePort = 0x80;
constexpr uint8_t kResetFailedCode = 0x55;

// The driver's progress callback has no argument by which it could find this.
struct WriteInProgress {
  const ProgressReport* report = nullptr;
  const uint32_t* remaining = nullptr;
  uint32_t total = 0;
};

void EFIAPI QxFlashProgressCallback() {
  const auto& write = Singleton<WriteInProgress>();
  if (write.remaining && *write.remaining <= write.total) (*write.report)(write.total - *write.remaining, write.total);
}

std::string DriverText(const char* text) {
  std::string copy;
  while (text && *text && copy.size() < kLongestDriverText) copy += *text++;
  return copy;
}

FlashProtocol* LocateFlashDriver() {
  auto* flash = LocateProtocol<FlashProtocol>();
  return flash && flash->info ? flash : nullptr;
}

void SetFlashFlags(const FlashProtocol& flash, OlderImage older = OlderImage::kRefused) {
  const uint32_t confirmed = older == OlderImage::kConfirmed ? efi::kFlashOlderConfirmed : 0;
  if (uint32_t* flags = flash.info->flags) *flags = efi::kFlashFlags | confirmed;
}

// Both parts of the version joined, or nothing that can be compared.
std::optional<uint64_t> VersionNumber(std::string_view version) {
  const std::optional<uint64_t> number = net::TakeNumber(version);
  return version.empty() ? number : std::nullopt;
}

void ResetConsoleInput(bool extendedVerification) {
  if (auto* input = System().conIn) IgnoreError(input->Reset(input, extendedVerification));
}

// The image holds the unlock text only in its one-way form, and the console compares what is typed in that form.
void LockConsoleInput() {
  auto* console = LocateProtocol<efi::ConsoleControlProtocol>();
  if (console) IgnoreError(console->LockStdIn(console, Widen(settings::kConsoleLockPasswordSha256).c_str()));
}

}  // namespace

bool ImageIdentity::IsOlder() const {
  const std::optional<uint64_t> image = VersionNumber(version), running = VersionNumber(settings::kVersion);
  return image && running && *image < *running;
}

std::optional<std::string> RunningModel() {
  const FlashProtocol* flash = LocateFlashDriver();
  return flash ? std::optional{DriverText(flash->info->model)} : std::nullopt;
}

Result<ImageIdentity> CheckFlashImage(ByteSpan file, ImageSource source) {
  const Status loaded = LoadFlashDriverFromImage(file, source);
  if (IsError(loaded)) return loaded == Status::kSecurityViolation ? loaded : Status::kLoadError;
  const FlashProtocol* flash = LocateFlashDriver();
  if (!flash) return Status::kNotFound;
  SetFlashFlags(*flash);
  if (flash->Check(
          file.data(), []() EFIAPI {}, efi::kFlashOptions) != 0)
    return Status::kUnsupported;
  const efi::FlashInfoBlock& info = *flash->info;
  return ImageIdentity{DriverText(info.model), DriverText(info.versionMajor) + DriverText(info.versionMinor),
                       DriverText(info.date)};
}

Status FlashBiosImage(ByteSpan file, const ProgressReport& report, Text& error, OlderImage older) {
  const FlashProtocol* flash = LocateFlashDriver();
  if (!flash) {
    error = engine::EngineText(str::kUpdatingFailed);
    return Status::kNotFound;
  }
  LockConsoleInput();
  ResetConsoleInput(false);

  const uint32_t* remaining = flash->info->remainingBytes;
  const uint32_t total = remaining ? *remaining : 0;
  const ScopedValue writing{Singleton<WriteInProgress>(), WriteInProgress{&report, remaining, total}};
  report(0, total);
  SetFlashFlags(*flash, older);
  if (flash->Flash(file.data(), QxFlashProgressCallback, efi::kFlashOptions) != 0) {
    error = Widen(DriverText(flash->info->errorText));
    // Where the keyboard cannot be locked, a key pressed meanwhile would close the message unread.
    ResetConsoleInput(false);
    return Status::kUnsupported;
  }
  Stall(kPauseAfterWrite);
  return Status::kSuccess;
}

void ResetAfterUpdate() {
  const Result<Event> timer = Event::After(kResetDelay, ColdReset, efi::Tpl::kNotify);
  LockConsoleInput();
  ResetConsoleInput(true);
  // With the keyboard locked and no timer, the box could keep the machine waiting for ever.
  if (timer) gui::RunMessageBox(Text{}, str::kUpdateSucceeded);
  ColdReset();
}

void ColdReset() {
  Runtime().ResetSystem(efi::ResetType::kCold, Status::kSuccess, 0, nullptr);
  for (;;) cpu::Out8(kPostCodePort, kResetFailedCode);
}

}  // namespace zorv::update
