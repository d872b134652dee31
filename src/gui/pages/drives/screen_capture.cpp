/*
 * Saves the current screen as a BMP file on a USB drive when the capture key is pressed. The
 * picture is encoded in memory first, then the user picks a drive, and the file is written to its
 * root under a name made from the clock. A per-run flag covers the whole sequence, including the
 * dialogs and the final message.
 */
#include "gui/pages/drives/screen_capture.h"

#include "base/firmware.h"
#include "base/format.h"
#include "base/scoped_value.h"
#include "engine/hii/strings.h"
#include "gfx/bmp_header.h"
#include "gui/framework/nodes/per_run.h"
#include "gui/framework/screen/window_manager.h"
#include "gui/pages/dialogs/band.h"
#include "gui/pages/dialogs/confirm_popup.h"
#include "gui/pages/drives/drive_list.h"
#include "strings/drives.h"
#include "strings/text_screen.h"
#include "themes/drives.h"

namespace zorv::gui {
namespace {

// File names carry the year as its distance from this one, so 2024 becomes "24".
constexpr int kFirstYear = 2000;

using gfx::BmpHeader;

struct ScreenCapture {
  // True from the key press until the last message is closed.
  bool busy = false;
};

Result<Buffer> EncodeBmp(const gfx::Bitmap& picture) {
  const auto imageSize = static_cast<uint32_t>(picture.pixels().size_bytes());
  // The buffer starts uninitialized, so the header and the rows together have to fill it exactly.
  // At 1920 by 1080 with 4 bytes a pixel, the rows take 8,294,400 bytes.
  Buffer file = TRY(Buffer::Uninitialized(sizeof(BmpHeader) + imageSize));
  const BmpHeader header{.fileSize = static_cast<uint32_t>(file.size()),
                         .width = picture.width(),
                         .height = picture.height(),
                         .bitCount = 32,
                         .imageSize = imageSize};
  size_t written = CopyBytes(file, BytesOf(header));
  // A BMP with a positive height stores its bottom row first, so the rows are copied from the last
  // to the first. At 32 bits a pixel each row is already a multiple of 4 bytes and needs no
  // padding.
  for (int y = picture.height(); y-- > 0;) {
    const std::span row{picture.row(y), picture.row(y + 1)};
    written += CopyBytes(Clip(MutableByteSpan{file}, written), ElementBytes(row));
  }
  return file;
}

std::optional<size_t> AskForDrive(const std::vector<MountedDrive>& drives) {
  using namespace themes::capture;
  std::vector<Text> labels;
  // One label for each drive in the same order, so the chosen row is also the index into the
  // caller's drives.
  for (const MountedDrive& drive : drives) labels.push_back(drive.removableLabel);
  bool done = false;
  std::optional<size_t> chosen;
  const Action close = [&] { done = true; };
  const auto choose = [&](size_t index) {
    chosen = index;
    done = true;
  };
  RunModalPage(
      BandDialog(kBand, {.onEscape = close},
                 {
                     Label(kTitle, str::kSelectUsbDrive),
                     ListBox(kList, {.options = [labels] { return labels; }, .onChoose = choose, .onClose = close}),
                     Button(kCancel, str::kCancel, close),
                 }),
      done);
  return chosen;
}

Text CapturePath(const MountedDrive& drive) {
  // If the clock cannot be read, this starting year keeps the subtraction below from going
  // negative.
  efi::Time now{.year = kFirstYear};
  IgnoreError(Runtime().GetTime(&now, nullptr));
  // On fs1, 5 March 2024 at 14:07:09 gives "fs1:\240305140709.BMP".
  return Format(u"%s%02d%02d%02d%02d%02d%02d.BMP", drive.name, now.year - kFirstYear, now.month, now.day, now.hour,
                now.minute, now.second);
}

void SaveScreenCapture(const DriveList& list, const MountedDrive& drive, const Result<Buffer>& file) {
  const Text path = CapturePath(drive);
  // A picture that could not be encoded is treated as a write failure, and the drive is not
  // touched.
  const SaveResult result = file ? OverwriteFile(list, path, *file) : SaveResult::kCannotWrite;
  if (result == SaveResult::kSaved) {
    RunMessageBox(str::kCaptureSucceeded, Format(u"%s %s", engine::EngineText(str::kImageSavedIn), path));
  } else {
    RunMessageBox(str::kCaptureFailed, result == SaveResult::kCannotCreate ? str::kNtfsNotSupported : str::kDriveFull);
  }
}

}  // namespace

void OnScreenCaptureKey() {
  // The dialogs below wait for the user, and another press of the key during that time must not
  // start a second capture.
  if (PerRun<ScreenCapture>().busy) return;
  // The flag is cleared on each way out of the function, the early return included.
  const ScopedValue busy{PerRun<ScreenCapture>().busy, true};
  const DriveList list = EnumerateFileSystems();
  const std::vector<MountedDrive> sticks = list.Removable();
  if (sticks.empty()) {
    RunMessageBox(str::kCaptureFailed, str::kCaptureNeedsDrive);
    return;
  }
  // The screen is copied before the drive dialog opens, so that the dialog is not in the picture.
  const Result<Buffer> file = EncodeBmp(GetWindowManager().screenBitmap());
  // The chosen index counts USB drives only, while the full list is needed to open the path by its
  // drive number.
  if (const std::optional<size_t> chosen = AskForDrive(sticks)) SaveScreenCapture(list, sticks[*chosen], file);
}

}  // namespace zorv::gui
