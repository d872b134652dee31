// One naming scheme for data on any device. N counts the handles that carry the device's protocol, from 0.
//
//   fsN:path           a file on a file system       label:path       the same, by the start of the volume's label
//   fvN:name[:type]    a firmware-volume file, by GUID or by name, or one section of it; without a name, the volume
//   bN:offset[:size]   bytes of a disk               a:address[:size] bytes of memory
//   lN:                what a Load File device delivers
//
// Types, offsets, addresses and sizes are hexadecimal. A size of 0 means "to the end".
#pragma once

#include <memory>
#include <string_view>

#include "base/bytes.h"
#include "base/result.h"
#include "uefi/simple_file_system.h"

namespace zorv::gui {

enum class SeekOrigin { kStart = 0, kCurrent = 1, kEnd = 2 };

class DeviceFileHandle {
 public:
  virtual ~DeviceFileHandle() = default;

  uint64_t size() const { return size_; }

  // kNotFound for a position beyond the size. Seeking from the end takes no offset.
  virtual Status SetPosition(uint64_t offset, SeekOrigin origin);
  // The count read. A request that reaches beyond the size reads nothing and gives kEndOfFile.
  Result<size_t> Read(MutableByteSpan buffer);

 protected:
  explicit DeviceFileHandle(uint64_t size) : size_(size) {}

 private:
  virtual Result<size_t> ReadAt(uint64_t position, MutableByteSpan buffer) = 0;

  uint64_t size_;
  uint64_t position_ = 0;
};

using DeviceFile = std::unique_ptr<DeviceFileHandle>;

// Null when the name opens nothing.
DeviceFile OpenDeviceName(std::string_view name, efi::FileMode mode = efi::FileMode::kRead);

}  // namespace zorv::gui
