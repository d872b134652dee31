#include "board/drivers/image_packages.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/firmware_files.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "uefi/board/image.h"

namespace zorv::board {
namespace {

// A package is a 32-bit count, that many of these, and the image files.
struct IndexEntry {
  uint32_t id;
  uint32_t offset;
  uint32_t size;
};

struct Package {
  Guid name;
  Buffer bytes;
};

std::vector<Package>& LoadedPackages() { return Singleton<std::vector<Package>>(); }

auto Find(const Guid& name) {
  return std::find_if(LoadedPackages().begin(), LoadedPackages().end(),
                      [&](const Package& package) { return package.name == name; });
}

Status EFIAPI LoadPackage(const Guid* name) {
  if (Find(*name) != LoadedPackages().end()) return Status::kAlreadyStarted;
  Buffer bytes = TRY(ReadFirmwareVolumeFile(*name));
  LoadedPackages().push_back({*name, std::move(bytes)});
  return Status::kSuccess;
}

Status EFIAPI UnloadPackage(const Guid* name) {
  const auto package = Find(*name);
  if (package == LoadedPackages().end()) return Status::kNotStarted;
  LoadedPackages().erase(package);
  return Status::kSuccess;
}

Status EFIAPI GetImage(const Guid* name, uint16_t id, const uint8_t** data, size_t* size) {
  const auto package = Find(*name);
  if (package == LoadedPackages().end()) return Status::kNotStarted;
  ByteReader in{package->bytes};
  for (uint32_t left = TRY(in.U32()); left > 0; --left) {
    const auto entry = TRY(in.Read<IndexEntry>());
    if (entry.id != id) continue;
    TRY(in.Seek(entry.offset));
    *data = TRY(in.Bytes(entry.size)).data();
    *size = entry.size;
    return Status::kSuccess;
  }
  return Status::kNotFound;
}

// Our packages keep every frame under an id of its own.
Status EFIAPI GetImageOfClass(const Guid* name, uint16_t id, uint32_t imageClass, uint32_t, const uint8_t** data,
                              size_t* size) {
  return imageClass == efi::kAnimationImageClass ? GetImage(name, id, data, size) : Status::kUnsupported;
}

}  // namespace

Status StartImagePackages() {
  static efi::ImageProtocol protocol{.LoadPackage = LoadPackage,
                                     .GetImage = GetImage,
                                     .UnloadPackage = UnloadPackage,
                                     .GetImageOfClass = GetImageOfClass};
  return InstallProtocol(protocol).status();
}

}  // namespace zorv::board
