#include "post/security/drive_unlock.h"

#include <algorithm>

#include "base/event.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "engine/hooks.h"
#include "post/console.h"
#include "post/progress_codes.h"
#include "post/screen/post_screen.h"
#include "post/security/drive_list.h"
#include "post/security/drive_page.h"
#include "post/security/password_box.h"
#include "strings/common.h"
#include "strings/post.h"
#include "uefi/text_output.h"

namespace zorv::post {
namespace {

constexpr Guid kPromptOpensEvent = "8E8D584A-6E32-44BF-B96E-1D2707C4EB5C"_guid;
constexpr Guid kPromptClosedEvent = "E22AF903-FD6F-4D22-94CE-F849C614C345"_guid;

// A drive takes five wrong passwords until its power goes. The last two are kept for the master password.
constexpr int kUserTries = 3;
constexpr int kAllTries = 5;

class DrivePrompt {
 public:
  explicit DrivePrompt(HddRecord& drive) : drive_{drive} {}

  void Run() {
    OpenBox({str::kEscapeForMasterPassword, str::kEnterDriveUserPassword});
    if (Ask(DrivePassword::kUser, kUserTries) == Outcome::kSettled) return;
    if (!(ReadExtendedStatus(drive_) & efi::kMasterPasswordUsable)) return;

    OpenBox({str::kEnterDriveMasterPassword, str::kDriveStaysLocked});
    if (Ask(DrivePassword::kMaster, kAllTries) == Outcome::kSettled) return;
    ReportError(ErrorCode::kInvalidDrivePassword);
    Tell(str::kDriveStaysLocked);
  }

 private:
  // Settled: unlocked, or past help until the power goes.
  enum class Outcome { kSettled, kStillLocked };

  Outcome Ask(DrivePassword kind, int tryLimit) {
    while (tries_ < tryLimit) {
      if (ReadSecurityStatus(drive_) & efi::kSecurityTriesExpired) {
        OpenBox({str::kPowerCycleToUnlock});
        Tell(str::kPowerCycleToUnlock);
        return Outcome::kSettled;
      }
      Label(-1, kind == DrivePassword::kUser ? str::kEnterDriveUserPassword : str::kEnterDriveMasterPassword);
      if (kind == DrivePassword::kUser) Label(+1, str::kEscapeForMasterPassword);

      const bool unlocked = TryPassword(kind);
      WipeStackBelow();
      if (unlocked) return Outcome::kSettled;
      if (!tried_) break;
      if (++tries_ < kAllTries) Tell(str::kInvalidPassword);
    }
    return Outcome::kStillLocked;
  }

  // The entry lives only in this frame, so that nothing of it outlives the try.
  [[gnu::noinline]] bool TryPassword(DrivePassword kind) {
    const Result<Secret> entry = ReadPasswordEntry(efi::kDrivePasswordLength, field_);
    tried_ = entry.ok();
    return tried_ && !IsError(UnlockHdd(entry->view(), drive_, kind));
  }

  // Wide enough for the entry field and for those messages.
  void OpenBox(std::initializer_list<efi::StringId> messages) {
    width_ = efi::kDrivePasswordLength;
    for (const efi::StringId message : messages) width_ = std::max(width_, PasswordMessageWidth(message));
    textui::ClearScreen();
    field_ = OpenPasswordBox(drive_.displayName, width_);
  }

  void Label(int rowsBelowField, efi::StringId text) const {
    ShowPasswordMessage(width_, text, {field_.column, field_.row + rowsBelowField}, MessageWait::kNone);
  }

  void Tell(efi::StringId message) const { ShowPasswordMessage(width_, message, field_, MessageWait::kForEnter); }

  HddRecord& drive_;
  textui::CellPosition field_;
  int width_ = 0;
  int tries_ = 0;
  bool tried_ = false;
};

void UnlockHddAtBoot(HddRecord& drive) {
  engine::Hooks().postKeyCheck();
  ResetConsoleInput();
  EfiLibNamedEventSignal(kPromptOpensEvent);
  const textui::SavedScreen postMessages = textui::SaveScreen();
  DrivePrompt{drive}.Run();
  textui::CopyToActiveScreen(postMessages);
  EfiLibNamedEventSignal(kPromptClosedEvent);
  if (efi::SimpleTextOutputProtocol* console = System().conOut) IgnoreError(console->Reset(console, false));
  textui::ClearConsole(textui::kWhite);
}

bool NeedsPrompt(const HddRecord& drive) { return drive.locked && !drive.prompted && !AreDrivesReadyToBoot(); }

void UnlockLockedDrives(std::span<HddRecord> drives) {
  if (std::none_of(drives.begin(), drives.end(), NeedsPrompt)) return;
  const gfx::Bitmap screen = SaveGraphicsScreen();
  for (HddRecord& drive : drives) {
    if (!NeedsPrompt(drive)) continue;
    drive.prompted = true;
    UnlockHddAtBoot(drive);
  }
  RestoreGraphicsScreen(screen);
}

void AnnounceDone() {
  const Guid& done = efi::kDriveSecurityDoneGuid;
  const std::vector<Handle> handles = LocateHandles(done);
  if (handles.empty()) return IgnoreError(InstallProtocol(done, nullptr));
  IgnoreError(Boot().ReinstallProtocolInterface(handles.front(), &done, nullptr, nullptr));
}

struct DriveWatch {
  Event arrival;
  bool firstRun = true;
};

std::vector<Handle> TakeRequests() {
  DriveWatch& watch = Singleton<DriveWatch>();
  std::vector<Handle> handles;
  while (const Handle handle = watch.arrival.NextNotifiedHandle()) handles.push_back(handle);
  return std::exchange(watch.firstRun, false) ? LocateHandles(efi::kDriveSecurityRequestGuid) : handles;
}

void OnHddSecurityProtocol() {
  const std::vector<Handle> requests = TakeRequests();
  const std::span<HddRecord> drives = BuildHddSecurityDeviceList();
  PublishDriveCount(drives.size());
  UnlockLockedDrives(drives);

  // Only now can their partitions be read.
  std::vector<Handle> controllers;
  for (const HddRecord& drive : drives) controllers.push_back(drive.controller);
  for (const Handle controller : controllers) IgnoreError(Boot().ConnectController(controller, nullptr, nullptr, true));
  for (const Handle handle : requests) IgnoreError(InstallProtocol(efi::kDriveSecurityCheckedGuid, nullptr, handle));
  AnnounceDone();
}

}  // namespace

bool RegisterHddSecurityNotify() {
  DriveWatch& watch = Singleton<DriveWatch>();
  watch = {Event::OnProtocol(efi::kDriveSecurityRequestGuid, OnHddSecurityProtocol).valueOr({})};
  if (watch.arrival) watch.arrival.Signal();
  return false;
}

}  // namespace zorv::post
