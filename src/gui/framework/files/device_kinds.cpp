#include "gui/framework/files/device_kinds.h"

#include "base/device_path.h"
#include "base/file.h"
#include "base/firmware_files.h"
#include "base/format.h"
#include "base/protocols.h"
#include "uefi/block_io.h"
#include "uefi/disk_io.h"
#include "uefi/load_file.h"

namespace zorv::gui {
namespace {

class FileSystemFile final : public DeviceFileHandle {
 public:
  FileSystemFile(File file, uint64_t size) : DeviceFileHandle(size), file_(std::move(file)) {}

 private:
  Result<size_t> ReadAt(uint64_t position, MutableByteSpan buffer) override {
    TRY(file_.Seek(position));
    return file_.Read(buffer);
  }

  File file_;
};

class MemoryRange final : public DeviceFileHandle {
 public:
  explicit MemoryRange(ByteRange range) : DeviceFileHandle(range.size), start_(range.start) {}
  explicit MemoryRange(Buffer contents)
      : DeviceFileHandle(contents.size()),
        start_(reinterpret_cast<uintptr_t>(contents.data())),
        contents_(std::move(contents)) {}

 private:
  Result<size_t> ReadAt(uint64_t position, MutableByteSpan buffer) override {
    return CopyBytes(buffer, {reinterpret_cast<const uint8_t*>(start_ + position), buffer.size()});
  }

  uint64_t start_;
  Buffer contents_;
};

class DiskRange final : public DeviceFileHandle {
 public:
  DiskRange(efi::DiskIoProtocol& disk, uint32_t mediaId, ByteRange range)
      : DeviceFileHandle(range.size), disk_(disk), mediaId_(mediaId), start_(range.start) {}

 private:
  Result<size_t> ReadAt(uint64_t position, MutableByteSpan buffer) override {
    TRY(disk_.ReadDisk(&disk_, mediaId_, start_ + position, buffer.size(), buffer.data()));
    return buffer.size();
  }

  efi::DiskIoProtocol& disk_;
  uint32_t mediaId_;
  uint64_t start_;
};

// Such a device can only deliver its file whole.
class LoadedFile final : public DeviceFileHandle {
 public:
  LoadedFile(efi::LoadFileProtocol& device, const DevicePath& path)
      : DeviceFileHandle(AskSize(device, path)), device_(device), path_(path) {}

  Status SetPosition(uint64_t, SeekOrigin) override { return Status::kUnsupported; }

 private:
  static size_t AskSize(efi::LoadFileProtocol& device, const DevicePath& path) {
    size_t size = 0;
    return device.LoadFile(&device, path.get(), false, &size, nullptr) == Status::kBufferTooSmall ? size : 0;
  }

  Result<size_t> ReadAt(uint64_t, MutableByteSpan buffer) override {
    size_t size = buffer.size();
    TRY(device_.LoadFile(&device_, path_.get(), false, &size, buffer.data()));
    return std::min(size, buffer.size());
  }

  efi::LoadFileProtocol& device_;
  DevicePath path_;
};

Text InCapitals(Text text) {
  for (char16_t& character : text) character = AsciiUpper(character);
  return text;
}

Text WithoutDashes(Text text) {
  std::erase(text, u'-');
  return text;
}

bool IsNamed(efi::FirmwareVolume2Protocol& volume, const Guid& file, const Text& capitals) {
  const Text digits = WithoutDashes(capitals);
  if (!digits.empty() && WithoutDashes(InCapitals(Format(u"%g", file))).starts_with(digits)) return true;
  const auto name = ReadFirmwareSection(volume, file, efi::SectionType::kUserInterface);
  return name && InCapitals(TextFromBytes(*name)) == capitals;
}

Result<Guid> FindFirmwareFile(efi::FirmwareVolume2Protocol& volume, std::string_view name) {
  const Text capitals = InCapitals(Widen(name));
  Buffer key = TRY(Buffer::Allocate(volume.keySize));
  for (;;) {
    auto type = efi::FvFileType::kAll;
    Guid file{};
    uint32_t attributes = 0;
    size_t size = 0;
    TRY(volume.GetNextFile(&volume, key.data(), &type, &file, &attributes, &size));
    if (IsNamed(volume, file, capitals)) return file;
  }
}

Result<Buffer> ReadFirmwareFile(efi::FirmwareVolume2Protocol& volume, std::string_view name, efi::SectionType section) {
  const Guid file = TRY(FindFirmwareFile(volume, name));
  if (section != efi::SectionType::kAll) return ReadFirmwareSection(volume, file, section);
  void* data = nullptr;
  size_t size = 0;
  efi::FvFileType type{};
  uint32_t attributes = 0;
  uint32_t authentication = 0;
  TRY(volume.ReadFile(&volume, &file, &data, &size, &type, &attributes, &authentication));
  return Buffer::Adopt(data, size);
}

}  // namespace

DeviceFile OpenFileSystemFile(Handle volume, std::string_view path, efi::FileMode mode) {
  auto file = File::Open(volume, path.empty() ? u"\\" : Widen(path), mode);
  if (!file) return nullptr;
  const auto info = file->Info();
  if (!info) return nullptr;
  return std::make_unique<FileSystemFile>(*std::move(file), info->size);
}

DeviceFile OpenFirmwareFile(Handle volume, std::string_view name, efi::SectionType section) {
  auto* files = HandleProtocol<efi::FirmwareVolume2Protocol>(volume);
  if (!files) return nullptr;
  auto contents = ReadFirmwareFile(*files, name, section);
  if (!contents) return nullptr;
  return std::make_unique<MemoryRange>(*std::move(contents));
}

DeviceFile OpenWholeFirmwareVolume(Handle volume) {
  auto* blocks = HandleProtocol<efi::FirmwareVolumeBlockProtocol>(volume);
  ByteRange range;
  if (!blocks || IsError(blocks->GetPhysicalAddress(blocks, &range.start))) return nullptr;
  size_t size = 0;
  size_t count = 0;
  for (uint64_t block = 0; !IsError(blocks->GetBlockSize(blocks, block, &size, &count)) && count != 0; block += count) {
    range.size += size * count;
  }
  return std::make_unique<MemoryRange>(range);
}

DeviceFile OpenDiskRange(Handle disk, ByteRange range) {
  auto* blocks = HandleProtocol<efi::BlockIoProtocol>(disk);
  auto* bytes = HandleProtocol<efi::DiskIoProtocol>(disk);
  if (!blocks || !bytes) return nullptr;
  const uint64_t diskSize = blocks->media->blockSize * (blocks->media->lastBlock + 1);
  if (range.start > diskSize) return nullptr;
  if (range.size == 0) range.size = diskSize - range.start;
  return std::make_unique<DiskRange>(*bytes, blocks->media->mediaId, range);
}

DeviceFile OpenMemoryRange(ByteRange range) {
  const uint64_t rest = UINT64_MAX - range.start;
  return std::make_unique<MemoryRange>(ByteRange{range.start, range.size == 0 ? rest : std::min(range.size, rest)});
}

DeviceFile OpenLoadFileDevice(Handle device) {
  auto* loader = HandleProtocol<efi::LoadFileProtocol>(device);
  return loader ? std::make_unique<LoadedFile>(*loader, DevicePath::Of(device)) : nullptr;
}

}  // namespace zorv::gui
