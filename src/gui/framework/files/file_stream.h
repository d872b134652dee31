// The streams that pictures and fonts are read through: a file on any volume, or a file built into the driver.
#pragma once

#include <optional>

#include "gui/framework/files/device_file.h"

namespace zorv::gui {

inline constexpr std::string_view kBuiltInFontName = "DroidSans.ttf";

class FileStream {
 public:
  explicit FileStream(ByteSpan memory) : memory_(memory) {}
  explicit FileStream(DeviceFile device) : device_(std::move(device)) {}

  uint64_t size() const { return device_ ? device_->size() : memory_.size(); }
  // The whole of a built-in file, to be used in place; empty for a file on a device.
  ByteSpan memory() const { return memory_; }

  // The count read: 0 on failure, and for a request that reaches beyond the end.
  size_t Read(MutableByteSpan buffer);
  // In a built-in file kStart rewinds whatever the offset, and kCurrent takes it as the new position.
  Status Seek(uint64_t offset, SeekOrigin origin);

 private:
  DeviceFile device_;
  ByteSpan memory_;
  size_t position_ = 0;
};

// Opens kBuiltInFontName, or "file://" and a path. The path is sought on the driver's own volume, then as it stands if
// it starts like "fs1:\", then on every other volume.
std::optional<FileStream> OpenDeviceFile(std::string_view name, efi::FileMode mode = efi::FileMode::kRead);

}  // namespace zorv::gui
