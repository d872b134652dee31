#include "post/screen/bgrt.h"

#include <numeric>

#include "base/protocols.h"
#include "base/singleton.h"
#include "gfx/bmp_header.h"
#include "post/screen/graphics.h"

namespace zorv::post {
namespace {

using gfx::BmpHeader;

constexpr efi::AcpiHeader kHeader{
    .signature = {'B', 'G', 'R', 'T'},
    .length = sizeof(efi::BgrtTable),
    .revision = 1,
    .checksum = 0,
    .oemId = {'T', 'E', 'M', 'B', 'R', 'O'},
    .oemTableId = "Q E L ",
    .oemRevision = 0x01072009,
    .creatorId = {'Q', 'E', 'L', ' '},
    .creatorRevision = 0x00010013,
};

// Leaves room for a module that replaces the picture in place.
constexpr size_t kMinImageBufferSize = 4 << 20;

Result<Buffer> CaptureLogoBmp(gfx::Rect logo) {
  constexpr size_t kPixelSize = 3;
  const gfx::Bitmap pixels = TRY(ReadScreen(logo));
  const size_t rowSize = AlignUp(pixels.width() * kPixelSize, 4);
  const auto pixelBytes = static_cast<uint32_t>(rowSize * pixels.height());
  const BmpHeader header{.fileSize = static_cast<uint32_t>(sizeof header + pixelBytes),
                         .width = pixels.width(),
                         .height = pixels.height(),
                         .imageSize = pixelBytes};

  Buffer bmp = TRY(Buffer::Allocate(std::max<size_t>(header.fileSize, kMinImageBufferSize)));
  CopyBytes(bmp, BytesOf(header));
  for (int y = 0; y < pixels.height(); ++y) {
    uint8_t* out = bmp.data() + sizeof header + (pixels.height() - 1 - y) * rowSize;
    for (int x = 0; x < pixels.width(); ++x) out = std::copy_n(BytesOf(pixels.row(y)[x]).data(), kPixelSize, out);
  }
  return bmp;
}

void Forget(InstalledBgrt& bgrt) { bgrt = {}; }

// The ACPI driver works on a copy, so a change takes effect only through here.
Status Publish(InstalledBgrt& bgrt, efi::AcpiTableProtocol& acpi) {
  const ByteSpan bytes = BytesOf(bgrt.storage);
  bgrt.storage.header.checksum -= static_cast<uint8_t>(std::accumulate(bytes.begin(), bytes.end(), 0));
  bgrt.table = &bgrt.storage;
  const Status status = acpi.InstallAcpiTable(&acpi, bgrt.table, sizeof *bgrt.table, &bgrt.key);
  if (IsError(status)) Forget(bgrt);
  return status;
}

// Null unless there was a table and it has been taken out.
efi::AcpiTableProtocol* Withdraw(const InstalledBgrt& bgrt) {
  auto* acpi = bgrt.table ? LocateProtocol<efi::AcpiTableProtocol>() : nullptr;
  return acpi && !IsError(acpi->UninstallAcpiTable(acpi, bgrt.key)) ? acpi : nullptr;
}

}  // namespace

InstalledBgrt& Bgrt() { return Singleton<InstalledBgrt>(); }

Status InstallBgrtTable(gfx::Rect logo) {
  auto* acpi = LocateProtocol<efi::AcpiTableProtocol>();
  if (!acpi) return Status::kNotFound;
  InstalledBgrt& bgrt = Bgrt();
  bgrt.image = TRY(CaptureLogoBmp(logo));
  bgrt.storage = {.header = kHeader,
                  .version = 1,
                  .status = efi::BgrtTable::kDisplayed,
                  .imageType = 0,
                  .imageAddress = reinterpret_cast<uintptr_t>(bgrt.image.data()),
                  .imageX = static_cast<uint32_t>(logo.left),
                  .imageY = static_cast<uint32_t>(logo.top)};
  return Publish(bgrt, *acpi);
}

void InvalidateBgrt() {
  if (efi::AcpiTableProtocol* acpi = Withdraw(Bgrt())) {
    Bgrt().storage.status = 0;
    IgnoreError(Publish(Bgrt(), *acpi));
  }
}

void RemoveBgrt() {
  if (Withdraw(Bgrt())) Forget(Bgrt());
}

}  // namespace zorv::post
