// A device path as a value. It is checked when it is made, so its nodes can be walked without further care.
#pragma once

#include <optional>
#include <vector>

#include "base/bytes.h"
#include "base/result.h"
#include "base/text.h"
#include "uefi/device_path.h"

namespace zorv {

// A view into a DevicePath.
struct DevicePathNode {
  efi::NodeKind kind;
  // What follows the four-byte header. Its length is the writer's choice: read it with a ByteReader.
  ByteSpan data;

  efi::NodeType type() const { return static_cast<efi::NodeType>(ToUnderlying(kind) >> 8); }
  bool operator==(const DevicePathNode& other) const { return kind == other.kind && SameBytes(data, other.data); }
};

class DevicePath {
 public:
  // A lone end node.
  DevicePath();

  // Takes the nodes up to the first end node; kInvalidParameter when one does not fit or there is no end.
  static Result<DevicePath> Parse(ByteSpan bytes);
  // Copies a path of the firmware's. Null gives an empty path, and a node shorter than its header ends the path.
  static DevicePath CopyOf(const efi::DevicePathProtocol* path);
  // Empty when the handle has no path.
  static DevicePath Of(Handle handle);

  bool empty() const { return bytes_.size() == sizeof(efi::DevicePathProtocol); }
  // With the end node.
  ByteSpan bytes() const { return bytes_; }
  const efi::DevicePathProtocol* get() const { return reinterpret_cast<const efi::DevicePathProtocol*>(bytes_.data()); }
  bool operator==(const DevicePath&) const = default;

  // Without the end node.
  std::vector<DevicePathNode> Nodes() const;
  std::optional<DevicePathNode> Find(efi::NodeKind kind) const;
  bool StartsWith(const DevicePath& prefix) const;

  DevicePath& Append(const DevicePathNode& node);
  DevicePath& Append(const DevicePath& tail);

 private:
  std::vector<uint8_t> bytes_;
};

// In bytes, with the end node; 0 for null. A node shorter than its header ends the walk.
size_t GetDevicePathSize(const efi::DevicePathProtocol* path);

// The path of a file on `device`, or the bare file node when that is null.
DevicePath EfiFileDevicePath(Handle device, TextView fileName);

}  // namespace zorv
