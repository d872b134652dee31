#include "post/launch/images.h"

#include "base/memory.h"
#include "base/protocols.h"
#include "post/boot/device_tree.h"
#include "post/health/boot_repair.h"
#include "post/launch/launch.h"
#include "post/launch/secure_boot_box.h"
#include "post/launch/usb_boot_device.h"
#include "uefi/block_io.h"
#include "uefi/simple_file_system.h"

namespace zorv::post {
namespace {

Result<Handle> LoadOrExplain(const DevicePath& path) {
  const Result<Handle> image = LoadBootImage(path);
  ShowSecureBootViolationEfi(image.status());
  return image;
}

Handle FindRemovableMedium(const DevicePath& path) {
  if (const Handle usb = FindUsbBootDevice(path)) return usb;
  const auto volume = LocateDevice(efi::SimpleFileSystemProtocol::kGuid, path);
  return volume && volume->exact ? volume->handle : nullptr;
}

// A drive notices that its medium was changed only when it is read.
void TouchMedium(Handle volume) {
  auto* blocks = HandleProtocol<efi::BlockIoProtocol>(volume);
  if (!blocks) return;
  Result<Buffer> block = Buffer::Uninitialized(blocks->media->blockSize);
  if (block) IgnoreError(blocks->ReadBlocks(blocks, blocks->media->mediaId, 0, block->size(), block->data()));
}

}  // namespace

Result<Handle> LoadBootImage(const DevicePath& path) {
  Handle image = nullptr;
  const Status status = Boot().LoadImage(/*bootPolicy=*/true, ImageHandle(), path.get(), nullptr, 0, &image);
  // An image that is refused in this way has been loaded all the same.
  if (status == Status::kSecurityViolation && image) IgnoreError(Boot().UnloadImage(image));
  TRY(status);
  return image;
}

Result<Handle> LoadBootImageWithFallbacks(const DevicePath& path) {
  const DevicePath whole = ExpandHardDriveMediaPath(path).value_or(path);
  Result<Handle> image = LoadOrExplain(whole);
  if (!image && !IsError(RepairBootDeviceDriver(whole))) image = LoadOrExplain(whole);
  if (image) return image;

  const Handle volume = FindRemovableMedium(whole);
  if (!volume) return Status::kNotFound;
  const DevicePath defaultFile = EfiFileDevicePath(volume, kDefaultBootFile);
  TouchMedium(volume);
  return LoadOrExplain(defaultFile);
}

}  // namespace zorv::post
