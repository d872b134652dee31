// An open file or directory of a UEFI file system, closed when it goes out of scope.
#pragma once

#include <memory>

#include "base/memory.h"
#include "base/text.h"
#include "uefi/simple_file_system.h"

namespace zorv {

struct FileEntry {
  Text name;
  uint64_t size = 0;
  efi::Time modified{};
  bool directory = false;
};

struct VolumeInfo {
  Text label;
  uint64_t size = 0;
  uint64_t freeSpace = 0;
  bool readOnly = false;
};

class File {
 public:
  // The root directory of the file system on `volume`.
  static Result<File> OpenRoot(Handle volume);
  static Result<File> Open(Handle volume, TextView path, efi::FileMode mode = efi::FileMode::kRead);

  Result<FileEntry> Info();
  Result<VolumeInfo> Volume();

  Status Seek(uint64_t position);
  // The count read, which is short at the end of the file.
  Result<size_t> Read(MutableByteSpan buffer);
  // From the start; kEndOfFile when the file is shorter than it claims.
  Result<Buffer> ReadAll();
  // A directory's next entry; kNotFound after the last.
  Result<FileEntry> NextEntry();

  // Writes and flushes, since some failures only show then. A short write is kVolumeFull.
  Status Write(ByteSpan bytes);
  // Within its folder; kAccessDenied when the name is taken.
  Status Rename(TextView name);
  // Gives the file back its space, and leaves it empty.
  Status Truncate();
  // Cuts the file at `size`, or lengthens it with zeros.
  Status SetSize(uint64_t size);
  Status Delete() &&;

 private:
  struct Closer {
    void operator()(efi::FileProtocol* file) const { IgnoreError(file->Close(file)); }
  };

  explicit File(efi::FileProtocol* file) : file_(file) {}

  std::unique_ptr<efi::FileProtocol, Closer> file_;
};

}  // namespace zorv
