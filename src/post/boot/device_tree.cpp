#include "post/boot/device_tree.h"

#include "base/byte_reader.h"
#include "base/memory.h"
#include "base/protocols.h"
#include "uefi/block_io.h"

namespace zorv::post {
namespace {

std::optional<efi::HardDriveNode> AsPartition(const DevicePathNode& node) {
  const Result<efi::HardDriveNode> partition = ReadAt<efi::HardDriveNode>(node.data);
  if (node.kind != efi::NodeKind::kHardDrive || !partition) return std::nullopt;
  return *partition;
}

bool IsSamePartition(const efi::HardDriveNode& a, const efi::HardDriveNode& b) {
  return a.number == b.number && a.signatureType == b.signatureType && SameBytes(a.signature, b.signature);
}

}  // namespace

std::optional<LocatedDevice> LocateDevice(const Guid& protocol, const DevicePath& path) {
  const efi::DevicePathProtocol* rest = path.get();
  Handle handle = nullptr;
  if (IsError(Boot().LocateDevicePath(&protocol, &rest, &handle))) return std::nullopt;
  return LocatedDevice{handle, rest->type == efi::NodeType::kEnd};
}

DevicePath WithoutLastNode(const DevicePath& path) {
  const std::vector<DevicePathNode> nodes = path.Nodes();
  DevicePath shorter;
  for (size_t i = 0; i + 1 < nodes.size(); ++i) shorter.Append(nodes[i]);
  return shorter;
}

std::vector<Guid> ProtocolsOn(Handle handle) {
  Guid** guids = nullptr;
  size_t count = 0;
  if (IsError(Boot().ProtocolsPerHandle(handle, &guids, &count))) return {};
  const PoolPtr<Guid*> owner{guids};
  std::vector<Guid> protocols;
  for (const Guid* guid : std::span{guids, count}) protocols.push_back(*guid);
  return protocols;
}

std::vector<efi::OpenProtocolEntry> UsersOf(Handle handle, const Guid& protocol) {
  efi::OpenProtocolEntry* entries = nullptr;
  size_t count = 0;
  if (IsError(Boot().OpenProtocolInformation(handle, &protocol, &entries, &count))) return {};
  const PoolPtr<efi::OpenProtocolEntry> owner{entries};
  return {entries, entries + count};
}

std::optional<DevicePath> ExpandHardDriveMediaPath(const DevicePath& path) {
  const std::vector<DevicePathNode> nodes = path.Nodes();
  const auto wanted = nodes.empty() ? std::nullopt : AsPartition(nodes.front());
  if (!wanted) return std::nullopt;

  for (const Handle handle : LocateHandles<efi::BlockIoProtocol>()) {
    DevicePath whole = DevicePath::Of(handle);
    if (whole.empty() || !HandleProtocol<efi::BlockIoProtocol>(handle)->media->logicalPartition) continue;
    const auto partition = AsPartition(whole.Nodes().back());
    if (!partition || !IsSamePartition(*partition, *wanted)) continue;
    for (const DevicePathNode& node : std::span{nodes}.subspan(1)) whole.Append(node);
    return whole;
  }
  return std::nullopt;
}

}  // namespace zorv::post
