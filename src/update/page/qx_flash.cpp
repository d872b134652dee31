#include "update/page/qx_flash.h"

#include "base/format.h"
#include "base/protocols.h"
#include "engine/board_variables.h"
#include "engine/hii/strings.h"
#include "gui/framework/nodes/per_run.h"
#include "gui/pages/board_settings.h"
#include "gui/pages/dialogs/confirm_popup.h"
#include "settings/product.h"
#include "strings/qx_flash.h"
#include "textui/keys.h"
#include "uefi/board/setup_services.h"
#include "uefi/hob.h"
#include "update/image/capsule.h"
#include "update/internet/internet_update.h"
#include "update/page/method_dialog.h"
#include "update/page/qx_flash_page.h"

namespace zorv::update {
namespace {

using efi::BootMode, engine::EngineText, gui::RunMessageBox;

// The two bytes of "Setup" that tell whether the board's own TPM is in use, whose keys an update may cost.
constexpr size_t kTpmChoiceOffset = 18;
constexpr size_t kTpmEnabledOffset = 13;

// One visit to the updater. It is kept until the next, because leaving happens inside its own controls' events.
struct Updater {
  std::optional<QxFlashPage> page;
  std::optional<UpdateMethodDialog> methodDialog;
  std::weak_ptr<gui::GuiNode> previousPage;
};

QxFlashPage& Page() { return *gui::PerRun<Updater>().page; }

bool Ask(gui::TextSource title, gui::TextSource question) {
  return RunMessageBox(std::move(title), std::move(question), efi::MessageBoxType::kYesNo);
}

bool BitlockerAtRisk() {
  auto* services = LocateProtocol<efi::SetupServicesProtocol>();
  const VariableName& setup = engine::kSetupVariable;
  void* edited = nullptr;
  size_t size = 0;
  if (!services || IsError(services->FindVariableByNameGuid(setup.name, &setup.vendor, &edited, &size))) return false;
  return size > kTpmChoiceOffset && static_cast<const uint8_t*>(edited)[kTpmChoiceOffset] == 0 &&
         GetVariableByte(setup, kTpmEnabledOffset).valueOr(0) == 1;
}

// Comes back only from a failure, with its reason.
Text FlashAndReset(ByteSpan file, OlderImage older = OlderImage::kRefused) {
  Text error;
  const auto report = [](uint32_t done, uint32_t total) { Page().ShowProgress(done, total); };
  if (!IsError(FlashBiosImage(file, report, error, older))) ResetAfterUpdate();
  Page().HideProgress();
  return error;
}

void ConfirmAndFlash(ByteSpan file, const ImageIdentity& image, ImageSource source) {
  Page().ShowImageBiosInfo(image);
  Text details = Format(EngineText(str::kBiosInformation), image.model, image.version, image.date);
  if (source == ImageSource::kDownload) details.insert(0, EngineText(str::kDownloadSucceeded) + u'\n');
  // Going back may bring back faults that were mended since, so the owner says yes to that in so many words.
  const bool older = image.IsOlder();
  if (older) details += u'\n' + EngineText(str::kOlderImage);
  if (!Ask(str::kUpdateQuestion, details)) return;

  if (source == ImageSource::kLocal) {
    Page().browser().ShowName(Format(u"%a-%a-%a.CAP", image.model, settings::kBrand, image.version));
  }
  const Text error = FlashAndReset(file, older ? OlderImage::kConfirmed : OlderImage::kRefused);
  Page().browser().ShowName({});
  ShowQxFlashPage();
  RunMessageBox(str::kBiosUpdateFailed, error);
}

Result<Buffer> ReadChosenFile(const Text& path) {
  Result<Buffer> contents = TRY(gui::OpenDriveFile(Page().browser().drives(), path)).ReadAll();
  // An empty file is read all right; the check of the image then tells what is wrong with it.
  if (contents) return contents;
  RunMessageBox(str::kQxFlash, str::kReadingFailed);
  return Status::kLoadError;
}

void OnQxFlashFileChosen(const Text& path) {
  if (BitlockerAtRisk() && !Ask(str::kImportantNotice, str::kBitlockerNotice)) return;
  if (!Ask(str::kQxFlash, str::kReadFileQuestion)) return;
  if (const Result<Buffer> file = ReadChosenFile(path)) InstallFirmware(*file, ImageSource::kLocal);
}

void RunQxFlashAtBoot() {
  const std::optional<ByteSpan> capsule = FindUpdateCapsule();
  const Result<ImageIdentity> image = capsule ? CheckFlashImage(*capsule, ImageSource::kLocal) : Status::kNotFound;
  // Nobody is asked here, so nobody can agree to go back to an older release; the keyboard stays free to say so.
  if (image && !image->IsOlder()) {
    Page().ShowImageBiosInfo(*image);
    FlashAndReset(*capsule);
    ShowQxFlashPage();
  }
  RunMessageBox(Text{}, str::kCapsuleUpdateFailed);
}

void ConfirmLeaveQxFlash() {
  if (!Ask(str::kQxFlash, str::kLeaveUpdaterQuestion)) return;
  const gui::NodePtr previous = gui::PerRun<Updater>().previousPage.lock();
  if (!previous) ColdReset();
  gui::SetReturnPage(previous);
  gui::ShowReturnPage();
}

}  // namespace

bool BootModeIsForUpdate() { return GetBootMode() == BootMode::kFlashUpdate || GetBootMode() == BootMode::kRecovery; }

bool UpdateWasRequested() { return GetVariableByte(engine::kEnterQxUpdateVariable, 0).valueOr(0) == 1; }

void EnterQxFlash() {
  auto& updater = gui::PerRun<Updater>();
  const bool internet = gui::ReadBoardItem(gui::BoardItem::kInternetUpdate);
  updater.previousPage = gui::ReturnPage();
  updater.page.emplace(QxFlashPage::Actions{.onFile = OnQxFlashFileChosen,
                                            .onLeave = ConfirmLeaveQxFlash,
                                            .onInternet = internet ? StartInternetUpdate : gui::Action{}});
  gui::SetReturnPage(Page().node());
  ShowQxFlashPage();

  if (GetBootMode() == BootMode::kFlashUpdate) RunQxFlashAtBoot();
  if (internet && !BootModeIsForUpdate()) {
    updater.methodDialog.emplace([] { gui::ShowPageNode(Page().node(), Page().browser().driveList()); }).Show();
  }
  constexpr uint8_t kNotRequested = 0;
  IgnoreError(SetVariable(engine::kEnterQxUpdateVariable, efi::kVariableNvBs, BytesOf(kNotRequested)));
}

void ShowQxFlashPage() { gui::ShowPageNode(Page().node()); }

void InstallFirmware(ByteSpan file, ImageSource source) {
  ShowQxFlashPage();
  const Result<ImageIdentity> image = CheckFlashImage(file, source);
  // Reading and checking take seconds. An Enter pressed meanwhile must not say Yes to a question not yet asked.
  textui::DiscardWaitingKeys();
  if (image) return ConfirmAndFlash(file, *image, source);
  RunMessageBox(str::kQxFlash, image.status() == Status::kLoadError ? str::kNotUefiBios : str::kNotProperBios);
}

}  // namespace zorv::update
