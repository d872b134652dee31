#include "update/image/flash_driver.h"

#include "base/protocols.h"
#include "uefi/board/flash.h"
#include "update/image/capsule.h"
#include "update/image/volume_walker.h"

namespace zorv::update {
namespace {

constexpr Guid kFlashDriverFile = "97AF1D95-203C-42DE-8D6B-D13EB7E5A55A"_guid;

Status RemoveOlderDrivers() {
  for (const Handle handle : LocateHandles<efi::FlashProtocol>()) {
    TRY(UninstallProtocol(*HandleProtocol<efi::FlashProtocol>(handle), handle));
  }
  return Status::kSuccess;
}

Result<Handle> LoadDriver(ByteSpan file) {
  VolumeWalker walker;
  const ByteSpan code =
      TRY(walker.FindSectionInFile(SkipCapsuleHeader(file), kFlashDriverFile, efi::SectionType::kPe32));
  TRY(RemoveOlderDrivers());

  Handle driver = nullptr;
  const Status status = Boot().LoadImage(false, ImageHandle(), nullptr, code.data(), code.size(), &driver);
  // The one failure that leaves the image loaded.
  if (status == Status::kSecurityViolation && driver) IgnoreError(Boot().UnloadImage(driver));
  TRY(status);
  return driver;
}

}  // namespace

Status LoadFlashDriverFromImage(ByteSpan file, ImageSource source, ByteSpan key) {
  TRY(AuthenticateImage(file, source, key));
  size_t exitDataSize = 0;
  return Boot().StartImage(TRY(LoadDriver(file)), &exitDataSize, nullptr);
}

}  // namespace zorv::update
