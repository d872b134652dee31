// Disks and USB sticks. Their files and sectors outlive a boot.
#pragma once

#include <deque>

#include "base/device_path.h"
#include "sim/storage/file_system.h"
#include "uefi/block_io.h"
#include "uefi/disk_io.h"

namespace zorv::sim {

// One handle with a device path, Block I/O, Disk I/O and, if formatted, a file system. The sectors and the files are
// independent of each other.
class Drive {
 public:
  static constexpr uint32_t kBlockSize = 512;

  Drive(DevicePath path, bool formatted);
  Drive(const Drive&) = delete;

  Handle handle() const { return handle_; }
  const DevicePath& path() const { return path_; }
  efi::BlockIoMedia& media() { return media_; }

  // Removes the handle. Files that are still open answer kNoMedia.
  void Unplug();

  FileSystem files;
  // The start of the disk. What lies beyond reads as zeros.
  std::vector<uint8_t> sectors;

 private:
  friend class Drives;

  Status CheckAccess(uint32_t mediaId, uint64_t offset, size_t size) const;
  Status ReadDisk(uint32_t mediaId, uint64_t offset, size_t size, void* buffer);
  Status WriteDisk(uint32_t mediaId, uint64_t offset, size_t size, const void* buffer);
  Status ReadBlocks(uint32_t mediaId, uint64_t block, size_t size, void* buffer);
  Status WriteBlocks(uint32_t mediaId, uint64_t block, size_t size, const void* buffer);

  DevicePath path_;
  bool formatted_;
  efi::BlockIoMedia media_;
  Interface<efi::BlockIoProtocol, Drive> blocks_;
  Interface<efi::DiskIoProtocol, Drive> bytes_;
  Handle handle_ = nullptr;
};

// Drives are numbered, as "fs0:" and "b0:" count them, in the order in which they are added.
class Drives {
 public:
  // PciRoot(0)/Pci(14,0)/Usb(port,0), on the next free port.
  Drive& AddUsbStick(TextView label = u"");
  // PciRoot(0)/Pci(11,0)/Sata(port,FFFF,0).
  Drive& AddSataDisk(uint16_t port, TextView label = u"");
  Drive& Add(DevicePath path, bool formatted = true) { return drives_.emplace_back(std::move(path), formatted); }

  Drive& operator[](size_t index) { return drives_.at(index); }
  size_t size() const { return drives_.size(); }

  void Save(ByteWriter& out) const;
  Status Load(ByteReader& in);

 private:
  std::deque<Drive> drives_;
};

// PciRoot(0)/Pci(device,function).
DevicePath PciPath(uint8_t device, uint8_t function = 0);

}  // namespace zorv::sim
