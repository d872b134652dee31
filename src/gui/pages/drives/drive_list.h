// The mounted file systems under names such as "fs0:\", and files reached by paths that begin with those names.
#pragma once

#include <span>
#include <vector>

#include "base/file.h"

namespace zorv::gui {

struct MountedDrive {
  Handle handle = nullptr;
  // "fs2:\"
  Text name;
  // "fs2:\ [7633 MB]"
  Text label;
  // "fs2:\ [USB 7633 MB]"; empty unless this is a USB drive other than an optical one.
  Text removableLabel;

  bool removable() const { return !removableLabel.empty(); }
};

// In the firmware's order, which gives each drive its number. Every user of drives makes a list of its own.
struct DriveList {
  std::vector<MountedDrive> drives;

  std::vector<MountedDrive> Removable() const;
};

DriveList EnumerateFileSystems();

// kNotFound for a drive that is not in the list, kInvalidParameter for a path without ':' and '\'.
Result<File> OpenDriveFile(const DriveList& list, TextView path, efi::FileMode mode = efi::FileMode::kRead);

// The folders, ".." among them, and the files whose names contain one of `extensions`.
using DirectoryListing = std::vector<FileEntry>;
Result<DirectoryListing> ListDirectory(const DriveList& list, TextView path, std::span<const TextView> extensions);

enum class SaveResult { kSaved, kCannotCreate, kCannotWrite };

// Makes the file hold exactly `contents`. A failure leaves no part of them behind, and an older file as it was.
SaveResult ReplaceFile(const DriveList& list, TextView path, ByteSpan contents);
// Makes the file hold exactly `contents` in the space of the older file, for a drive that may have room for only one.
// A failure deletes the file, since the older one is no longer whole.
SaveResult OverwriteFile(const DriveList& list, TextView path, ByteSpan contents);

}  // namespace zorv::gui
