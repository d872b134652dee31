#include "sim/storage/drives.h"

#include "base/protocols.h"

namespace zorv::sim {
namespace {

constexpr uint64_t kRevision = 0x00010000;
constexpr uint32_t kPciRootId = 0x0A0341D0;
constexpr uint8_t kSataController = 0x11;
constexpr uint8_t kUsbController = 0x14;
constexpr uint16_t kNoPortMultiplier = 0xFFFF;

}  // namespace

DevicePath PciPath(uint8_t device, uint8_t function) {
  return DevicePath{}
      .Append({efi::NodeKind::kAcpi, ByteWriter{}.U32(kPciRootId).U32(0).bytes()})
      .Append({efi::NodeKind::kPci, ByteWriter{}.U8(function).U8(device).bytes()});
}

Drive::Drive(DevicePath path, bool formatted)
    : path_(std::move(path)),
      formatted_(formatted),
      media_{.mediaId = 1,
             .removableMedia = path_.Find(efi::NodeKind::kUsb).has_value(),
             .mediaPresent = true,
             .logicalPartition = path_.Find(efi::NodeKind::kHardDrive).has_value(),
             .blockSize = kBlockSize,
             .lastBlock = files.capacity / kBlockSize - 1},
      blocks_{{.revision = kRevision,
               .media = &media_,
               .ReadBlocks = METHOD(Drive, ReadBlocks),
               .WriteBlocks = METHOD(Drive, WriteBlocks)},
              this},
      bytes_{{kRevision, METHOD(Drive, ReadDisk), METHOD(Drive, WriteDisk)}, this},
      handle_(*InstallProtocol(*const_cast<efi::DevicePathProtocol*>(path_.get()))) {
  IgnoreError(InstallProtocol(blocks_, handle_));
  IgnoreError(InstallProtocol(bytes_, handle_));
  if (formatted) IgnoreError(InstallProtocol(files.protocol(), handle_));
}

void Drive::Unplug() {
  files.present = media_.mediaPresent = false;
  IgnoreError(UninstallProtocol(files.protocol(), handle_));
  IgnoreError(UninstallProtocol(bytes_, handle_));
  IgnoreError(UninstallProtocol(blocks_, handle_));
  IgnoreError(UninstallProtocol(*const_cast<efi::DevicePathProtocol*>(path_.get()), handle_));
}

Status Drive::CheckAccess(uint32_t mediaId, uint64_t offset, size_t size) const {
  const uint64_t end = (media_.lastBlock + 1) * media_.blockSize;
  if (!media_.mediaPresent) return Status::kNoMedia;
  if (mediaId != media_.mediaId) return Status::kMediaChanged;
  return offset <= end && size <= end - offset ? Status::kSuccess : Status::kInvalidParameter;
}

Status Drive::ReadDisk(uint32_t mediaId, uint64_t offset, size_t size, void* buffer) {
  TRY(CheckAccess(mediaId, offset, size));
  std::fill_n(static_cast<uint8_t*>(buffer), size, 0);
  CopyBytes({static_cast<uint8_t*>(buffer), size}, Clip(ByteSpan{sectors}, offset));
  return Status::kSuccess;
}

Status Drive::WriteDisk(uint32_t mediaId, uint64_t offset, size_t size, const void* buffer) {
  TRY(CheckAccess(mediaId, offset, size));
  if (files.writeProtected) return Status::kWriteProtected;
  sectors.resize(std::max<size_t>(sectors.size(), offset + size));
  CopyBytes(Clip(MutableByteSpan{sectors}, offset), {static_cast<const uint8_t*>(buffer), size});
  return Status::kSuccess;
}

Status Drive::ReadBlocks(uint32_t mediaId, uint64_t block, size_t size, void* buffer) {
  if (size % media_.blockSize != 0) return Status::kBadBufferSize;
  return ReadDisk(mediaId, block * media_.blockSize, size, buffer);
}

Status Drive::WriteBlocks(uint32_t mediaId, uint64_t block, size_t size, const void* buffer) {
  if (size % media_.blockSize != 0) return Status::kBadBufferSize;
  return WriteDisk(mediaId, block * media_.blockSize, size, buffer);
}

Drive& Drives::AddUsbStick(TextView label) {
  const uint8_t portAndInterface[] = {static_cast<uint8_t>(drives_.size()), 0};
  Drive& drive = Add(PciPath(kUsbController).Append({efi::NodeKind::kUsb, portAndInterface}));
  drive.files.label = label;
  return drive;
}

Drive& Drives::AddSataDisk(uint16_t port, TextView label) {
  const uint16_t address[] = {port, kNoPortMultiplier, 0};
  Drive& drive = Add(PciPath(kSataController).Append({efi::NodeKind::kSata, BytesOf(address)}));
  drive.files.label = label;
  return drive;
}

void Drives::Save(ByteWriter& out) const {
  out.U64(drives_.size());
  for (const Drive& drive : drives_) {
    out.U64(drive.path_.bytes().size()).Bytes(drive.path_.bytes()).U8(drive.formatted_).U8(drive.files.present);
    out.U64(drive.sectors.size()).Bytes(drive.sectors);
    drive.files.Save(out);
  }
}

// The boot may have added or unplugged drives.
Status Drives::Load(ByteReader& in) {
  const size_t count = TRY(in.U64());
  for (size_t index = 0; index < count; ++index) {
    const DevicePath path = TRY(DevicePath::Parse(TRY(in.Bytes(TRY(in.U64())))));
    const bool formatted = TRY(in.U8());
    Drive& drive = index < drives_.size() ? drives_[index] : Add(path, formatted);
    if (!TRY(in.U8())) drive.Unplug();
    const ByteSpan sectors = TRY(in.Bytes(TRY(in.U64())));
    drive.sectors.assign(sectors.begin(), sectors.end());
    TRY(drive.files.Load(in));
  }
  return Status::kSuccess;
}

}  // namespace zorv::sim
