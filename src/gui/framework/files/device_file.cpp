#include "gui/framework/files/device_file.h"

#include <algorithm>

#include "base/file.h"
#include "base/protocols.h"
#include "gui/framework/files/device_kinds.h"
#include "uefi/block_io.h"
#include "uefi/load_file.h"

namespace zorv::gui {
namespace {

struct Halves {
  std::string_view before, after;
};

Halves SplitAtColon(std::string_view text) {
  const size_t colon = text.find(':');
  return {text.substr(0, colon), colon == text.npos ? std::string_view{} : text.substr(colon + 1)};
}

uint64_t ParseHex(std::string_view text) {
  if (text.starts_with("0x") || text.starts_with("0X")) text.remove_prefix(2);
  uint64_t value = 0;
  for (const char digit : text) {
    if (HexDigitValue(digit) < 0) break;
    value = value * 16 + HexDigitValue(digit);
  }
  return value;
}

ByteRange ParseRange(std::string_view text) {
  const auto [start, size] = SplitAtColon(text);
  return {ParseHex(start), ParseHex(size)};
}

// The handle that the number in a device's name counts to, or null.
template <typename Protocol>
Handle Numbered(std::string_view device) {
  const size_t digits = device.find_first_of("0123456789");
  if (digits == device.npos) return nullptr;
  const auto number = static_cast<size_t>(WideStrToInt(Widen(device.substr(digits))));
  const std::vector<Handle> handles = LocateHandles<Protocol>();
  return number < handles.size() ? handles[number] : nullptr;
}

Handle VolumeLabelled(std::string_view name) {
  Text start = Widen(name);
  std::replace(start.begin(), start.end(), u'_', u' ');
  for (const Handle volume : LocateHandles<efi::SimpleFileSystemProtocol>()) {
    auto root = File::OpenRoot(volume);
    if (root && root->Volume().valueOr({}).label.starts_with(start)) return volume;
  }
  return nullptr;
}

DeviceFile OpenInFirmwareVolume(Handle volume, std::string_view argument) {
  if (argument.starts_with('/') || argument.starts_with('\\')) argument.remove_prefix(1);
  const auto [name, section] = SplitAtColon(argument);
  if (name.empty()) return OpenWholeFirmwareVolume(volume);
  return OpenFirmwareFile(volume, name, static_cast<efi::SectionType>(ParseHex(section)));
}

}  // namespace

Status DeviceFileHandle::SetPosition(uint64_t offset, SeekOrigin origin) {
  if (origin == SeekOrigin::kEnd && offset != 0) return Status::kUnsupported;
  const uint64_t base = origin == SeekOrigin::kStart ? 0 : origin == SeekOrigin::kCurrent ? position_ : size_;
  if (offset > size_ - base) return Status::kNotFound;
  position_ = base + offset;
  return Status::kSuccess;
}

Result<size_t> DeviceFileHandle::Read(MutableByteSpan buffer) {
  if (buffer.size() > size_ - position_) return Status::kEndOfFile;
  const size_t count = TRY(ReadAt(position_, buffer));
  position_ += count;
  return count;
}

DeviceFile OpenDeviceName(std::string_view name, efi::FileMode mode) {
  const auto [device, argument] = SplitAtColon(name);
  if (device.empty() || device == name) return nullptr;
  if (const Handle volume = VolumeLabelled(device)) return OpenFileSystemFile(volume, argument, mode);

  const bool startsWithF = device.size() > 1 && AsciiLower(device[0]) == 'f';
  if (startsWithF && AsciiLower(device[1]) == 's') {
    return OpenFileSystemFile(Numbered<efi::SimpleFileSystemProtocol>(device), argument, mode);
  }
  if (startsWithF && AsciiLower(device[1]) == 'v') {
    return OpenInFirmwareVolume(Numbered<efi::FirmwareVolume2Protocol>(device), argument);
  }
  switch (device[0]) {
    case 'a':
      return OpenMemoryRange(ParseRange(argument));
    case 'b':
      return OpenDiskRange(Numbered<efi::BlockIoProtocol>(device), ParseRange(argument));
    case 'l':
      return OpenLoadFileDevice(Numbered<efi::LoadFileProtocol>(device));
    default:
      return nullptr;
  }
}

}  // namespace zorv::gui
