// Reads device files through the firmware's own FAT and volume drivers, then draws pictures and text on the screen.
#include "base/format.h"
#include "base/memory.h"
#include "gui/framework/files/file_stream.h"
#include "gui/framework/images/fonts.h"
#include "gui/framework/images/image_cache.h"
#include "gui/framework/images/offscreen_surface.h"
#include "tests/emulator/drivers/support/test_driver.h"
#include "uefi/firmware_volume.h"
#include "uefi/graphics_output.h"

namespace zorv::test {
namespace {

constexpr gui::ImageId kFan = 1839;

// Logs nothing when the file cannot be opened or the offset cannot be reached, so names can be
// tried that this machine may not have. Four of the five zeroed bytes are filled, which leaves a
// NUL to end the text.
void ReportStart(const std::string& name, size_t offset = 0) {
  const gui::DeviceFile file = gui::OpenDeviceName(name);
  char start[5] = {};
  if (!file || IsError(file->SetPosition(offset, gui::SeekOrigin::kStart))) return;
  if (file->Read(MutableBytesOf(start).first(4))) DebugPrint("%a holds '%a' of %d\n", name, start, file->size());
}

void ReadFiles() {
  // A firmware volume header has 16 reserved bytes, a GUID of 16 and a length of 8 before its
  // signature: 16 + 16 + 8 = 40.
  constexpr size_t kVolumeSignatureOffset = 40;
  // A TrueType or OpenType file starts with 12 bytes of header, after which comes the tag of its
  // first table, a readable text of four letters.
  constexpr size_t kFirstFontTableOffset = 12;
  // Tries the file under each file system's number, as the order in which the firmware lists them
  // is not known here.
  for (size_t i = 0; i < LocateHandles<efi::SimpleFileSystemProtocol>().size(); ++i) {
    ReportStart(Narrow(Format(u"fs%d:\\notes\\a.txt", i)));
  }
  ReportStart("MY_STICK:notes\\a.txt", 2);
  ReportStart("b0:3:4");
  for (size_t i = 0; i < LocateHandles<efi::FirmwareVolume2Protocol>().size(); ++i) {
    const std::string volume = Narrow(Format(u"fv%d:", i));
    ReportStart(volume, kVolumeSignatureOffset);
    ReportStart(volume + "headingfont:19", kFirstFontTableOffset);
    ReportStart(volume + "f1d5b606", kFirstFontTableOffset + sizeof(uint32_t));
  }
}

void Draw(gfx::Canvas& canvas) {
  // Stays loaded to the end of the function, so the pictures' source is there while they are
  // looked up and drawn.
  const gui::LoadedImagePackage package(gui::kSetupImagePackage);
  gui::CImageCache& cache = gui::GetImageCache();
  canvas.DrawColor(gfx::kBlack);
  int x = 0;
  for (const gui::Image& image :
       {cache.GetByPath("file://red.png"), cache.GetByPath("file://green.jpg"), cache.GetByPath("file://cut.png"),
        cache.GetByResource(gui::kSetupImagePackage, kFan)}) {
    if (image) canvas.DrawBitmap(*image, gfx::Rect::At(x, 0, 40, 40));
    // Moves on even when a picture is missing, so each keeps its place at 0, 40, 80 or 120, and a
    // black square shows which one failed.
    x += 40;
  }
  gui::LoadFirmwareVolumeFonts();
  // Several scripts in one line, which needs the fonts loaded just above. They are released only
  // after the drawing.
  canvas.DrawText(u"Boot → Загрузка 日本語 한국어", {4, 66}, gui::GetFont(14), gfx::Fill(gfx::kWhite));
  gui::ReleaseFonts();
}

}  // namespace

Status RunTestDriver() {
  ReadFiles();
  gui::COffscreenSurface surface(320, 80);
  Draw(surface.canvas());
  auto* screen = LocateProtocol<efi::GraphicsOutputProtocol>();
  gfx::Bitmap& sheet = surface.bitmap();
  // A last argument of 0 tells Blt that the buffer is exactly as wide as the picture, so the
  // bitmap's rows must follow each other without padding.
  TRY(screen->Blt(screen, reinterpret_cast<efi::BltPixel*>(sheet.row(0)), efi::BltOperation::kBufferToVideo, 0, 0, 0, 0,
                  sheet.width(), sheet.height(), 0));
  DebugPrint("drawn\n");
  // Never returns, so the boot does not go on and the picture stays on the screen. The line
  // "drawn" is the sign that it is complete.
  for (;;) IgnoreError(Boot().Stall(1000));
}

}  // namespace zorv::test
