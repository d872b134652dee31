#include "post/boot/load_option.h"

#include "base/byte_reader.h"

namespace zorv::post {

std::optional<efi::BbsDeviceType> GetBbsDeviceType(const DevicePath& path) {
  // Old firmware used the top bit of a node's type as a flag.
  constexpr uint16_t kKindMask = 0x7FFF;
  if (path.empty()) return std::nullopt;
  const DevicePathNode first = path.Nodes().front();
  if (efi::NodeKind(ToUnderlying(first.kind) & kKindMask) != efi::NodeKind::kBbs) return std::nullopt;
  return ReadAt<efi::BbsDeviceType>(first.data).valueOr({});
}

std::optional<efi::BbsDeviceType> BootOptionRecord::legacyType() const { return GetBbsDeviceType(path); }

// The operating system can write these variables, so none of their lengths is trusted.
Result<BootOptionRecord> ParseLoadOption(ByteSpan variable) {
  ByteReader in{variable};
  BootOptionRecord option;
  option.attributes = TRY(in.U32());
  const uint16_t pathListSize = TRY(in.U16());
  option.description = TRY(in.Utf16z());
  const ByteSpan pathList = TRY(in.Bytes(pathListSize));
  option.path = TRY(DevicePath::Parse(pathList));
  if (const ByteSpan rest = Clip(pathList, option.path.bytes().size()); !rest.empty()) {
    option.secondPath = DevicePath::Parse(rest).valueOr({});
  }
  option.optionalData = TRY(Buffer::CopyOf(in.Rest()));
  return option;
}

}  // namespace zorv::post
