#include "sim/core/images.h"

#include "base/protocols.h"

namespace zorv::sim {

void Images::Add(const DevicePath& path, Entry entry) {
  AddLoader([path, entry = std::move(entry)](const DevicePath& wanted, ByteSpan) -> Result<Entry> {
    if (wanted != path) return Status::kNotFound;
    return entry;
  });
}

Handle Images::Register(const DevicePath& path, Handle parent, Entry entry) {
  auto image = std::make_unique<Image>();
  Handle device = nullptr;
  const efi::DevicePathProtocol* rest = path.get();
  IgnoreError(Boot().LocateDevicePath(&efi::DevicePathProtocol::kGuid, &rest, &device));
  image->filePath = DevicePath::CopyOf(rest);
  image->entry = std::move(entry);
  image->protocol = {.parent = parent,
                     .systemTable = &System(),
                     .device = device,
                     .filePath = image->filePath.get(),
                     .codeType = efi::MemoryType::kLoaderCode,
                     .dataType = efi::MemoryType::kLoaderData};
  const Handle handle = *InstallProtocol(image->protocol);
  images_[handle] = std::move(image);
  return handle;
}

Status Images::LoadImage(efi::Boolean, Handle parent, const efi::DevicePathProtocol* path, const void* source,
                         size_t sourceSize, Handle* image) {
  if (!image || !parent) return Status::kInvalidParameter;
  const DevicePath place = DevicePath::CopyOf(path);
  for (const Loader& loader : loaders_) {
    Result<Entry> entry = loader(place, {static_cast<const uint8_t*>(source), source ? sourceSize : 0});
    if (entry.status() == Status::kNotFound) continue;
    *image = Register(place, parent, TRY(std::move(entry)));
    return Status::kSuccess;
  }
  return source ? Status::kUnsupported : Status::kNotFound;
}

Status Images::StartImage(Handle image, size_t* exitDataSize, char16_t** exitData) {
  if (!images_.contains(image) || !images_[image]->entry) return Status::kInvalidParameter;
  if (exitDataSize) *exitDataSize = 0;
  if (exitData) *exitData = nullptr;
  const Status status = std::exchange(images_[image]->entry, {})(image);
  // An entry point makes its image a driver, which stays, by changing the code type.
  if (IsError(status) || images_[image]->protocol.codeType == efi::MemoryType::kLoaderCode) TRY(UnloadImage(image));
  return status;
}

Status Images::UnloadImage(Handle image) {
  if (!images_.contains(image)) return Status::kInvalidParameter;
  TRY(UninstallProtocol(images_[image]->protocol, image));
  images_.erase(image);
  return Status::kSuccess;
}

}  // namespace zorv::sim
