// Loading and starting images. The simulator runs no machine code from files: an image is a function of the test's,
// recognised by where it lies or by its bytes.
#pragma once

#include <functional>
#include <map>
#include <vector>

#include "base/device_path.h"
#include "base/result.h"
#include "uefi/loaded_image.h"

namespace zorv::sim {

class Images {
 public:
  using Entry = std::function<Status(Handle image)>;
  // Gives the entry point of what it recognises, kNotFound to leave it to the next loader, or LoadImage's error.
  // `source` is empty unless the image is loaded from memory.
  using Loader = std::function<Result<Entry>(const DevicePath& path, ByteSpan source)>;

  void AddLoader(Loader loader) { loaders_.push_back(std::move(loader)); }
  void Add(const DevicePath& path, Entry entry);

  // The handle of an image that is part of this process.
  Handle AddResident() { return Register({}, nullptr, {}); }
  size_t loadedCount() const { return images_.size(); }

  Status LoadImage(efi::Boolean bootPolicy, Handle parent, const efi::DevicePathProtocol* path, const void* source,
                   size_t sourceSize, Handle* image);
  Status StartImage(Handle image, size_t* exitDataSize, char16_t** exitData);
  Status UnloadImage(Handle image);

 private:
  struct Image {
    efi::LoadedImageProtocol protocol;
    DevicePath filePath;
    Entry entry;
  };

  Handle Register(const DevicePath& path, Handle parent, Entry entry);

  std::vector<Loader> loaders_;
  std::map<Handle, std::unique_ptr<Image>> images_;
};

}  // namespace zorv::sim
