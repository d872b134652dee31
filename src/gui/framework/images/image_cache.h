// Decodes each picture once and hands the same bitmap to every view that shows it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "uefi/guid.h"
#include "gfx/bitmap.h"

namespace zorv::gui {

// A null image draws nothing. Whoever shows an image shares it, so replacing a cache entry never frees it under them.
using Image = std::shared_ptr<const gfx::Bitmap>;

// A picture of an image package; "artwork/<topic>.h" names ours.
using ImageId = uint16_t;
inline constexpr ImageId kNoImage = 0;

inline constexpr Guid kSetupImagePackage = "CC5840D2-D8EA-459E-BAF4-349AC710EBBE"_guid;

// A request that fails gives the placeholder, which is null unless a volume holds "invalid.png", and is not cached.
class CImageCache {
 public:
  CImageCache();

  // By device file name, such as "file://logo.png".
  Image GetByPath(std::string_view path);
  // A picture of the package `resource` or, with kNoImage, the firmware-volume file of that name.
  Image GetByResource(const Guid& resource, ImageId id);
  // Copies premultiplied ARGB rows, and replaces what the key stood for.
  Image PutPixels(ByteSpan pixels, int width, int height, const Guid& key);

 private:
  struct PathEntry {
    std::string path;
    Image image;
  };
  struct ResourceEntry {
    ImageId id;
    Guid resource;
    Image image;
  };

  ResourceEntry* Find(const Guid& resource, ImageId id);
  void Store(const Guid& resource, ImageId id, Image image);

  Image placeholder_;
  std::vector<PathEntry> byPath_;
  std::vector<ResourceEntry> byResource_;  // sorted by id
};

CImageCache& GetImageCache();

// Keeps one of the board's image packages loaded while it lives. Does nothing on a board without the image protocol.
class LoadedImagePackage {
 public:
  explicit LoadedImagePackage(const Guid& package);
  LoadedImagePackage(const LoadedImagePackage&) = delete;
  LoadedImagePackage& operator=(const LoadedImagePackage&) = delete;
  ~LoadedImagePackage();

 private:
  Guid package_;
  bool loaded_ = false;
};

}  // namespace zorv::gui
