#include "gui/framework/images/image_cache.h"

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
// Enough for the header of any picture, and for the segments that come before a JPEG's frame header.
constexpr size_t kImageStartSize = 64 << 10;

// The two corner animations of QxMode, whose frames the board serves by class and index.
constexpr ImageId kFirstAnimationFrame = 2385;
constexpr uint32_t kFramesPerAnimation = 30;
constexpr uint32_t kAnimationCount = 2;

Result<gfx::Bitmap> Decode(ByteSpan file) { return gfx::ChooseImageDecoder(file)(file); }

// A picture too large for setup is known by its start, before room is taken for the whole file, and reading it all
// from a slow stick would keep the screen black.
Result<gfx::Bitmap> DecodeImageFile(std::string_view path) {
  std::optional<FileStream> stream = OpenDeviceFile(path);
  if (!stream) return Status::kNotFound;
  if (stream->size() > kMaxImageFileSize) return Status::kUnsupported;
  const auto size = static_cast<size_t>(stream->size());
  Buffer start = TRY(Buffer::Uninitialized(std::min(size, kImageStartSize)));
  if (stream->Read(start) != start.size() || gfx::IsOversizedPicture(start.span())) return Status::kUnsupported;
  if (start.size() == size) return Decode(start.span());
  Buffer file = TRY(Buffer::Uninitialized(size));
  CopyBytes(file.span(), start.span());
  return Decode(file.span().first(start.size() + stream->Read(file.span().subspan(start.size()))));
}

Result<gfx::Bitmap> DecodeFirmwareVolumeImage(const Guid& file) { return Decode(TRY(ReadFirmwareVolumeFile(file))); }

Result<gfx::Bitmap> DecodeImagePackageImage(const Guid& package, ImageId id) {
  auto* images = LocateProtocol<efi::ImageProtocol>();
  if (!images) return Status::kNotFound;
  const uint8_t* data = nullptr;
  size_t size = 0;
  if (const auto frame = static_cast<uint32_t>(id - kFirstAnimationFrame);
      frame < kAnimationCount * kFramesPerAnimation) {
    TRY(images->GetImageOfClass(&package, id, efi::kAnimationImageClass, frame % kFramesPerAnimation, &data, &size));
  } else {
    TRY(images->GetImage(&package, id, &data, &size));
  }
  return Decode({data, data ? size : 0});
}

Image Share(Result<gfx::Bitmap> bitmap) { return bitmap ? std::make_shared<gfx::Bitmap>(*std::move(bitmap)) : nullptr; }

struct [[gnu::packed]] ResourceKey {
  Guid resource;
  ImageId id;
};

}  // namespace

CImageCache::CImageCache() : placeholder_(Share(DecodeImageFile(kPlaceholderPath))) {}

Image CImageCache::GetByPath(std::string_view path) {
  if (Image known = byPath_.Find(ElementBytes(path))) return known;
  Image image = Share(DecodeImageFile(path));
  if (!image) return placeholder_;
  byPath_.Put(ElementBytes(path), image);
  return image;
}

Image CImageCache::GetByResource(const Guid& resource, ImageId id) {
  const ResourceKey key{resource, id};
  if (Image known = byResource_.Find(BytesOf(key))) return known;
  Image image = Share(id == kNoImage ? DecodeFirmwareVolumeImage(resource) : DecodeImagePackageImage(resource, id));
  if (!image) return placeholder_;
  byResource_.Put(BytesOf(key), image);
  return image;
}

Image CImageCache::PutPixels(ByteSpan pixels, int width, int height, const Guid& key) {
  auto bitmap = gfx::Bitmap::Create(width, height);
  if (pixels.empty() || !bitmap) return placeholder_;
  CopyBytes({reinterpret_cast<uint8_t*>(bitmap->row(0)), bitmap->pixels().size_bytes()}, pixels);
  Image image = Share(std::move(bitmap));
  byResource_.Put(BytesOf(ResourceKey{key, kNoImage}), image);
  return image;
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
