#include "gui/framework/images/image_cache.h"

#include <algorithm>

#include "base/firmware_files.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "gfx/decoders.h"
#include "gui/framework/files/file_stream.h"
#include "uefi/board/image.h"

namespace zorv::gui {
namespace {

constexpr std::string_view kPlaceholderPath = "file://invalid.png";
// Any stick that is plugged in may supply a picture, so its size must not be free to use up the memory.
constexpr uint64_t kMaxImageFileSize = 64 << 20;

// The two corner animations of QxMode, whose frames the board serves by class and index.
constexpr ImageId kFirstAnimationFrame = 2385;
constexpr uint32_t kFramesPerAnimation = 30;
constexpr uint32_t kAnimationCount = 2;

Result<gfx::Bitmap> Decode(ByteSpan file) { return gfx::ChooseImageDecoder(file)(file); }

Result<gfx::Bitmap> DecodeImageFile(std::string_view path) {
  std::optional<FileStream> stream = OpenDeviceFile(path);
  if (!stream) return Status::kNotFound;
  if (stream->size() > kMaxImageFileSize) return Status::kUnsupported;
  Buffer file = TRY(Buffer::Uninitialized(stream->size()));
  return Decode(file.span().first(stream->Read(file)));
}

Result<gfx::Bitmap> DecodeFirmwareVolumeImage(const Guid& file) { return Decode(TRY(ReadFirmwareVolumeFile(file))); }

Result<gfx::Bitmap> DecodeImagePackageImage(const Guid& package, ImageId id) {
  auto* images = LocateProtocol<efi::ImageProtocol>();
  if (!images) return Status::kNotFound;
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (const auto frame = static_cast<uint32_t>(id - kFirstAnimationFrame); frame < kAnimationCount * kFramesPerAnimation) {
    TRY(images->GetImageOfClass(&package, id, efi::kAnimationImageClass, frame % kFramesPerAnimation, &data, &size));
  } else {
    TRY(images->GetImage(&package, id, &data, &size));
  }
  return Decode({data, data ? size : 0});
}

Image Share(Result<gfx::Bitmap> bitmap) { return bitmap ? std::make_shared<gfx::Bitmap>(*std::move(bitmap)) : nullptr; }

constexpr auto kIdIsBelow = [](const auto& entry, ImageId id) { return entry.id < id; };

}  // namespace

CImageCache::CImageCache() : placeholder_(Share(DecodeImageFile(kPlaceholderPath))) {}

Image CImageCache::GetByPath(std::string_view path) {
  for (const PathEntry& entry : byPath_) {
    if (entry.path == path) return entry.image;
  }
  Image image = Share(DecodeImageFile(path));
  if (!image) return placeholder_;
  byPath_.push_back({std::string{path}, image});
  return image;
}

Image CImageCache::GetByResource(const Guid& resource, ImageId id) {
  if (const ResourceEntry* entry = Find(resource, id)) return entry->image;
  Image image = Share(id == kNoImage ? DecodeFirmwareVolumeImage(resource) : DecodeImagePackageImage(resource, id));
  if (!image) return placeholder_;
  Store(resource, id, image);
  return image;
}

Image CImageCache::PutPixels(ByteSpan pixels, int width, int height, const Guid& key) {
  auto bitmap = gfx::Bitmap::Create(width, height);
  if (pixels.empty() || !bitmap) return placeholder_;
  CopyBytes({reinterpret_cast<uint8_t*>(bitmap->row(0)), bitmap->pixels().size_bytes()}, pixels);
  Image image = Share(std::move(bitmap));
  Store(key, kNoImage, image);
  return image;
}

CImageCache::ResourceEntry* CImageCache::Find(const Guid& resource, ImageId id) {
  auto entry = std::lower_bound(byResource_.begin(), byResource_.end(), id, kIdIsBelow);
  for (; entry != byResource_.end() && entry->id == id; ++entry) {
    if (entry->resource == resource) return &*entry;
  }
  return nullptr;
}

void CImageCache::Store(const Guid& resource, ImageId id, Image image) {
  if (ResourceEntry* entry = Find(resource, id)) {
    entry->image = std::move(image);
    return;
  }
  const auto place = std::lower_bound(byResource_.begin(), byResource_.end(), id, kIdIsBelow);
  byResource_.insert(place, {id, resource, std::move(image)});
}

CImageCache& GetImageCache() { return Singleton<CImageCache>(); }

LoadedImagePackage::LoadedImagePackage(const Guid& package) : package_(package) {
  auto* images = LocateProtocol<efi::ImageProtocol>();
  loaded_ = images && !IsError(images->LoadPackage(&package_));
}

LoadedImagePackage::~LoadedImagePackage() {
  auto* images = LocateProtocol<efi::ImageProtocol>();
  if (loaded_ && images) IgnoreError(images->UnloadPackage(&package_));
}

}  // namespace zorv::gui
