// Decodes each picture once and hands the same bitmap to every view that shows it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "gui/framework/images/image_table.h"
#include "uefi/guid.h"

namespace zorv::gui {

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
  Image placeholder_;
  ImageTable byPath_;
  ImageTable byResource_;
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
