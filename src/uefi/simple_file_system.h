// Simple File System: a mounted volume, its open files and what they tell about themselves.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

enum class FileMode : uint64_t {
  kRead = 1,
  kWrite = 2,  // which a file system refuses without kRead
  kReadWrite = kRead | kWrite,
  kCreate = uint64_t{1} << 63 | kReadWrite,
};

inline constexpr uint64_t kFileReadOnly = 0x01;
inline constexpr uint64_t kFileDirectory = 0x10;
inline constexpr uint64_t kFileArchive = 0x20;

// As a position: the end of the file.
inline constexpr uint64_t kEndOfFilePosition = UINT64_MAX;

// The terminated file name follows.
struct FileInfo {
  static constexpr Guid kGuid = "09576E92-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t size;
  uint64_t fileSize;
  uint64_t physicalSize;
  Time createTime;
  Time lastAccessTime;
  Time modificationTime;
  uint64_t attributes;
};
static_assert(sizeof(FileInfo) == 80);

// The terminated volume label follows.
struct [[gnu::packed]] FileSystemInfo {
  static constexpr Guid kGuid = "09576E93-6D3F-11D2-8E39-00A0C969723B"_guid;

  uint64_t size;
  Boolean readOnly;
  uint8_t padding[7];
  uint64_t volumeSize;
  uint64_t freeSpace;
  uint32_t blockSize;
};
static_assert(sizeof(FileSystemInfo) == 36);

struct FileProtocol {
  uint64_t revision;
  Status(EFIAPI* Open)(FileProtocol* self, FileProtocol** file, const char16_t* path, FileMode mode,
                       uint64_t attributes);
  Status(EFIAPI* Close)(FileProtocol* self);
  // Closes the file too.
  Status(EFIAPI* Delete)(FileProtocol* self);
  // A directory gives one FileInfo for each call, and no bytes after the last.
  Status(EFIAPI* Read)(FileProtocol* self, size_t* size, void* buffer);
  Status(EFIAPI* Write)(FileProtocol* self, size_t* size, const void* buffer);
  Status(EFIAPI* GetPosition)(FileProtocol* self, uint64_t* position);
  Status(EFIAPI* SetPosition)(FileProtocol* self, uint64_t position);
  Status(EFIAPI* GetInfo)(FileProtocol* self, const Guid* kind, size_t* size, void* buffer);
  Status(EFIAPI* SetInfo)(FileProtocol* self, const Guid* kind, size_t size, const void* buffer);
  Status(EFIAPI* Flush)(FileProtocol* self);
};
static_assert(sizeof(FileProtocol) == 88);

struct SimpleFileSystemProtocol {
  static constexpr Guid kGuid = "964E5B22-6459-11D2-8E39-00A0C969723B"_guid;

  uint64_t revision;
  Status(EFIAPI* OpenVolume)(SimpleFileSystemProtocol* self, FileProtocol** root);
};
static_assert(sizeof(SimpleFileSystemProtocol) == 16);

}  // namespace zorv::efi
