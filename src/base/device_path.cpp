#include "base/device_path.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/protocols.h"

namespace zorv {
namespace {

constexpr size_t kHeaderSize = sizeof(efi::DevicePathProtocol);

Result<DevicePathNode> ReadNode(ByteReader& in) {
  const efi::NodeKind kind{TRY(in.BigU16())};
  const uint16_t length = TRY(in.U16());
  if (length < kHeaderSize) return Status::kInvalidParameter;
  return DevicePathNode{kind, TRY(in.Bytes(length - kHeaderSize))};
}

// Appends the nodes before the end node, and says whether there was one.
bool AppendNodes(DevicePath& path, ByteSpan bytes) {
  ByteReader in{bytes};
  while (const Result<DevicePathNode> node = ReadNode(in)) {
    if (node->kind == efi::NodeKind::kEnd) return true;
    path.Append(*node);
  }
  return false;
}

}  // namespace

DevicePath::DevicePath() : bytes_(ByteWriter{}.BigU16(ToUnderlying(efi::NodeKind::kEnd)).U16(kHeaderSize).Take()) {}

Result<DevicePath> DevicePath::Parse(ByteSpan bytes) {
  DevicePath path;
  if (!AppendNodes(path, bytes)) return Status::kInvalidParameter;
  return path;
}

DevicePath DevicePath::CopyOf(const efi::DevicePathProtocol* path) {
  DevicePath copy;
  AppendNodes(copy, {reinterpret_cast<const uint8_t*>(path), GetDevicePathSize(path)});
  return copy;
}

DevicePath DevicePath::Of(Handle handle) { return CopyOf(HandleProtocol<efi::DevicePathProtocol>(handle)); }

std::vector<DevicePathNode> DevicePath::Nodes() const {
  std::vector<DevicePathNode> nodes;
  for (ByteReader in{bytes_}; in.remaining() > kHeaderSize;) nodes.push_back(*ReadNode(in));
  return nodes;
}

std::optional<DevicePathNode> DevicePath::Find(efi::NodeKind kind) const {
  for (const DevicePathNode& node : Nodes()) {
    if (node.kind == kind) return node;
  }
  return std::nullopt;
}

bool DevicePath::StartsWith(const DevicePath& prefix) const {
  const ByteSpan wanted = prefix.bytes().first(prefix.bytes_.size() - kHeaderSize);
  return SameBytes(Clip(bytes(), 0, wanted.size()), wanted);
}

DevicePath& DevicePath::Append(const DevicePathNode& node) {
  const ByteSpan data = Clip(node.data, 0, UINT16_MAX - kHeaderSize);
  ByteWriter out;
  out.BigU16(ToUnderlying(node.kind)).U16(static_cast<uint16_t>(kHeaderSize + data.size())).Bytes(data);
  bytes_.insert(bytes_.end() - kHeaderSize, out.bytes().begin(), out.bytes().end());
  return *this;
}

DevicePath& DevicePath::Append(const DevicePath& tail) {
  AppendNodes(*this, DevicePath{tail}.bytes());
  return *this;
}

size_t GetDevicePathSize(const efi::DevicePathProtocol* path) {
  size_t size = 0;
  while (path) {
    ByteReader header{{reinterpret_cast<const uint8_t*>(path) + size, kHeaderSize}};
    if (efi::NodeKind{*header.BigU16()} == efi::NodeKind::kEnd) return size + kHeaderSize;
    const uint16_t length = *header.U16();
    if (length < kHeaderSize) break;
    size += length;
  }
  return size;
}

DevicePath EfiFileDevicePath(Handle device, TextView fileName) {
  DevicePath path = device ? DevicePath::Of(device) : DevicePath{};
  return path.Append({efi::NodeKind::kFilePath, ByteWriter{}.Utf16z(fileName).bytes()});
}

}  // namespace zorv
