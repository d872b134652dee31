/*
 * Runs a modal screen around a FileBrowser limited to USB drives. Choosing a file loads it: the
 * bytes are read here and given to the module's callback, whose result becomes the message. F2
 * goes the other way, asking for a name, getting the contents from the callback or from the
 * settings report, and writing them into the browser's current folder. The screen ends when done_
 * becomes true, through the exit question or after a drive on which no file can be created.
 */
#include "gui/pages/drives/profile_screen.h"

#include "base/format.h"
#include "engine/hii/strings.h"
#include "gui/framework/nodes/per_run.h"
#include "gui/pages/advanced/advanced_mode.h"
#include "gui/pages/dialogs/confirm_popup.h"
#include "gui/pages/dialogs/edit_box_popup.h"
#include "gui/pages/drives/file_browser.h"
#include "gui/pages/drives/settings_report.h"
#include "gui/pages/drives/tool_screen.h"
#include "settings/product.h"
#include "strings/drives.h"
#include "strings/profiles.h"
#include "themes/drives.h"

namespace zorv::gui {
namespace {

using efi::MessageBoxType, efi::ProfileOperation, efi::ProfileResult, engine::EngineText;

constexpr uint16_t kLongestName = 20;
// The first three would lead out of the folder, and FAT has no names with the others.
constexpr TextView kForbiddenInName = u"\\/:*?\"<>|";

Text DescribeLoadResult(ProfileResult result) {
  const auto failedBecause = [](efi::StringId reason) {
    return Format(u"%s \n%s", EngineText(str::kProfileNotLoaded), EngineText(reason));
  };
  switch (result) {
    case ProfileResult::kDone:
      return EngineText(str::kProfileLoaded);
    case ProfileResult::kDamaged:
      return failedBecause(str::kProfileDamaged);
    case ProfileResult::kOtherPlatform:
      return failedBecause(str::kProfileForOtherPlatform);
    case ProfileResult::kOtherProcessor:
      return failedBecause(str::kProfileForOtherProcessor);
    // A result without a reason of its own gets the general message alone.
    default:
      return EngineText(str::kProfileNotLoaded);
  }
}

class ProfileScreen {
 public:
  ProfileScreen(DriveList drives, efi::ProfileCallback callback)
      : callback_(callback),
        browser_(std::move(drives), {.extensions = {u".cmo", u".CMO"},
                                     .removableOnly = true,
                                     .onFile = [this](const Text& path) { OnProfileFileChosen(path); },
                                     .onEscape = [this] { AskExitProfile(); }}) {}

  // The file list exists here, because RunProfileScreen turns back before this point when there is
  // no removable drive.
  void Run() { RunModalPage(BuildPage(), done_, browser_.fileList()); }

 private:
  NodePtr BuildPage() {
    using namespace themes::tool;
    Nodes content = {
        FirmwareCard(kRunningCard, kChipIcon, str::kFlashTitle,
                     [] { return DescribeRunningFirmware(settings::kModel); }),
        Label(themes::profile::kPurpose, str::kProfilePurpose),
        HelpCard(themes::profile::kHelp, str::kProfileKeys),
    };
    content.insert(content.end(), browser_.nodes().begin(), browser_.nodes().end());
    return ToolScreen(str::kProfileTitle,
                      {.onEscape = [this] { AskExitProfile(); }, .onKey = [this](auto& key) { return OnKey(key); }},
                      content);
  }

  // F2 alone saves a profile, and F2 with either Control key saves the report. Other keys are left
  // unhandled by returning false.
  bool OnKey(const efi::KeyRecord& key) {
    if (key.scanCode != efi::ScanCode::kF2) return false;
    if (key.shiftState & (efi::kLeftControl | efi::kRightControl)) {
      Save(str::kSaveReportQuestion, u"_setting.txt", []() -> std::optional<Buffer> {
        // A report that would list no question is not written, and that is all.
        std::vector<uint8_t> report = BuildSettingsReport();
        if (report.empty()) return std::nullopt;
        // A failed copy becomes an empty buffer, which Save reports as a failure, while nullopt
        // above ends the save without a message.
        return Buffer::CopyOf(report).valueOr({});
      });
    } else {
      Save(str::kSaveProfileQuestion, u".CMO", [this] { return std::optional{CurrentProfile()}; });
    }
    return true;
  }

  // Only a yes sets done_ and so ends the modal run.
  void AskExitProfile() { done_ = RunMessageBox(str::kExitProfileQuestion, Text{}, MessageBoxType::kYesNo); }

  void OnProfileFileChosen(const Text& path) {
    if (!RunMessageBox(str::kProfileTitle, str::kLoadProfileQuestion, MessageBoxType::kYesNo)) return;
    Result<File> file = OpenDriveFile(browser_.drives(), path);
    if (!file) return;
    // A failed read and an empty file both end up as an empty buffer, so the callback is not asked
    // to load zero bytes.
    Buffer profile = file->ReadAll().valueOr({});
    RunMessageBox(str::kProfileTitle, profile.empty() ? EngineText(str::kProfileNotRead) : Load(profile));
  }

  Text Load(Buffer& profile) const {
    uint64_t size = profile.size();
    void* bytes = profile.data();
    const ProfileResult result = callback_(ProfileOperation::kLoad, &size, &bytes);
    // The pages are marked whatever the result, and only if they already exist in this run, so
    // that loading a profile does not create them.
    if (auto* pages = ExistingPerRun<AdvancedMode>()) pages->MarkStale();
    return DescribeLoadResult(result);
  }

  // Empty when there is none, or no room for a copy of the size that the callback claims.
  Buffer CurrentProfile() const {
    uint64_t size = 0;
    void* lent = nullptr;
    callback_(ProfileOperation::kSave, &size, &lent);
    // The memory belongs to the callback and is not freed here. Save works on the copy, so it does
    // not depend on how long the callback keeps its bytes.
    if (!lent) return {};
    return Buffer::CopyOf({static_cast<const uint8_t*>(lent), static_cast<size_t>(size)}).valueOr({});
  }

  // Nothing from `makeContents` means that there is nothing to save. An empty buffer is a failure.
  void Save(efi::StringId question, TextView ending, const std::function<std::optional<Buffer>()>& makeContents) {
    // Cancelling and entering no name are treated alike: nothing is saved and no message appears.
    const Text name = RunEditBox(str::kProfileTitle, question, {}, kLongestName).value_or(Text{});
    if (name.empty()) return;
    // In the folder "fs1:\", the name "fast" with the ending ".CMO" gives "fs1:\fast.CMO". A
    // forbidden character or a path that is too long leaves no path.
    const std::optional<Text> path =
        name.find_first_of(kForbiddenInName) == Text::npos ? browser_.PathOf(name + Text{ending}) : std::nullopt;
    // Without a path the contents are not made at all. The empty buffer used instead leads to the
    // kCannotWrite message.
    const std::optional<Buffer> contents = path ? makeContents() : Buffer{};
    if (!contents) return;
    // Reading the path is valid here, since contents that are not empty exist only when there is a
    // path.
    switch (contents->empty() ? SaveResult::kCannotWrite : ReplaceFile(browser_.drives(), *path, *contents)) {
      case SaveResult::kSaved:
        // The new file then appears in the list behind the message.
        browser_.Refresh();
        RunMessageBox(str::kProfileSaved, Format(EngineText(str::kProfileSavedAs), *path));
        break;
      case SaveResult::kCannotWrite:
        RunMessageBox(str::kProfileTitle, str::kProfileNotSaved);
        break;
      case SaveResult::kCannotCreate:
        RunMessageBox(str::kShortProfileTitle, str::kNtfsNotSupported);
        // The user cannot save on this drive, so the screen closes after the message.
        done_ = true;
        break;
    }
  }

  efi::ProfileCallback callback_;
  // Its callbacks hold a pointer to this ProfileScreen, so the object must stay in place while the
  // page runs.
  FileBrowser browser_;
  bool done_ = false;
};

}  // namespace

Status RunProfileScreen(efi::ProfileCallback callback) {
  if (!callback) return Status::kInvalidParameter;
  DriveList drives = EnumerateFileSystems();
  if (drives.Removable().empty()) {
    RunMessageBox(str::kProfileUnavailable, str::kProfileNeedsDrive);
    return Status::kLoadError;
  }
  // The browser gets the full list, not the removable part, because the number in a path such as
  // "fs3:\" counts all file systems. The temporary object lives until Run returns.
  ProfileScreen{std::move(drives), callback}.Run();
  return Status::kSuccess;
}

}  // namespace zorv::gui
