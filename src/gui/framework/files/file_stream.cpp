#include "gui/framework/files/file_stream.h"

#include <algorithm>

#include "base/protocols.h"
#include "base/text.h"
#include "gui/framework/files/built_in_font.h"
#include "gui/framework/files/device_kinds.h"
#include "uefi/loaded_image.h"

namespace zorv::gui {
namespace {

constexpr std::string_view kFileScheme = "file://";

bool StartsInAnyCase(std::string_view text, std::string_view lowerCase) {
  const std::string_view start = text.substr(0, lowerCase.size());
  return std::equal(start.begin(), start.end(), lowerCase.begin(), lowerCase.end(),
                    [](char a, char b) { return AsciiLower(a) == b; });
}

bool NamesItsVolume(std::string_view path) {
  constexpr std::string_view kDevice = "fs";
  constexpr std::string_view kRoot = ":\\";
  const size_t end = path.find_first_not_of("0123456789", kDevice.size());
  return StartsInAnyCase(path, kDevice) && end != path.npos && end > kDevice.size() &&
         path.substr(end).starts_with(kRoot) && path.size() > end + kRoot.size();
}

DeviceFile SearchVolumes(std::string_view path, efi::FileMode mode) {
  const auto* image = HandleProtocol<efi::LoadedImageProtocol>(ImageHandle());
  const Handle own = image ? image->device : nullptr;
  const std::string fromRoot = '\\' + std::string{path};
  if (DeviceFile file = OpenFileSystemFile(own, fromRoot, mode)) return file;
  if (DeviceFile file = NamesItsVolume(path) ? OpenDeviceName(path, mode) : nullptr) return file;
  for (const Handle volume : LocateHandles<efi::SimpleFileSystemProtocol>()) {
    if (DeviceFile file = volume == own ? nullptr : OpenFileSystemFile(volume, fromRoot, mode)) return file;
  }
  return nullptr;
}

}  // namespace

size_t FileStream::Read(MutableByteSpan buffer) {
  if (device_) return device_->Read(buffer).valueOr(0);
  if (buffer.size() > memory_.size() - position_) return 0;
  position_ += CopyBytes(buffer, memory_.subspan(position_));
  return buffer.size();
}

Status FileStream::Seek(uint64_t offset, SeekOrigin origin) {
  if (device_) return device_->SetPosition(offset, origin);
  if (offset > memory_.size()) return Status::kInvalidParameter;
  position_ = origin == SeekOrigin::kStart ? 0 : origin == SeekOrigin::kCurrent ? offset : memory_.size();
  return Status::kSuccess;
}

std::optional<FileStream> OpenDeviceFile(std::string_view name, efi::FileMode mode) {
  if (name == kBuiltInFontName) return FileStream{BuiltInFont()};
  if (!StartsInAnyCase(name, kFileScheme)) return std::nullopt;
  DeviceFile file = SearchVolumes(name.substr(kFileScheme.size()), mode);
  if (!file) return std::nullopt;
  return FileStream{std::move(file)};
}

}  // namespace zorv::gui
