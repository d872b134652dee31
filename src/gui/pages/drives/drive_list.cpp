/*
 * Gives each mounted file system a number and a name, and reaches files by turning the number in a
 * path back into a handle. Because the number is an index into DriveList, a path has meaning only
 * with the list it came from. ListDirectory and both ways of saving open their files through
 * OpenDriveFile. ReplaceFile writes a second file and then swaps names, while OverwriteFile reuses
 * the one file and needs less space.
 */
#include "gui/pages/drives/drive_list.h"

#include "base/device_path.h"
#include "base/format.h"
#include "base/protocols.h"

namespace zorv::gui {
namespace {

using efi::FileMode;

// The division rounds down, so 8,000,000,000 bytes are shown as 7629 MB.
constexpr uint64_t kMegabyte = 1 << 20;
// FAT allows 11 characters. A volume with a much longer label is of some other kind, and is shown without its size.
constexpr size_t kLongestVolumeLabel = 14;
// As many as a FAT directory can hold, so that a damaged one that runs in a circle comes to an end.
constexpr size_t kMostDirectoryEntries = UINT16_MAX;
constexpr int kMostSpareNames = 100;

// Decides by the device path. Nodes that are not messaging nodes are passed over, a USB node marks
// the drive, and the first messaging node of another kind ends the walk. An optical node met on
// the way rules the drive out even after a USB node.
bool IsRemovable(Handle drive) {
  const DevicePath path = DevicePath::Of(drive);
  bool usb = false;
  for (const DevicePathNode& node : path.Nodes()) {
    if (node.kind == efi::NodeKind::kCdRom) return false;
    if (node.type() != efi::NodeType::kMessaging) continue;
    if (node.kind != efi::NodeKind::kUsb) break;
    usb = true;
  }
  return usb;
}

Result<uint64_t> MegabytesOf(Handle drive) {
  const VolumeInfo volume = TRY(TRY(File::OpenRoot(drive)).Volume());
  if (volume.label.size() > kLongestVolumeLabel) return Status::kUnsupported;
  return volume.size / kMegabyte;
}

MountedDrive Describe(Handle handle, size_t number) {
  MountedDrive drive{handle, Format(u"fs%d:\\", number)};
  const Result<uint64_t> size = MegabytesOf(handle);
  drive.label = size ? Format(u"%s [%d MB]", drive.name, *size) : drive.name;
  // An empty removableLabel is what marks a drive as not removable, so a USB drive of unknown size
  // still gets its bare name here.
  if (IsRemovable(handle)) drive.removableLabel = size ? Format(u"%s [USB %d MB]", drive.name, *size) : drive.name;
  return drive;
}

// No digits mean drive 0.
size_t ParseDriveNumber(TextView drive) {
  // The prefixes are stripped in this order, so "fs2" and "fs 2" both leave "2".
  for (const char16_t skipped : {u'f', u's', u' '}) {
    while (drive.starts_with(skipped)) drive.remove_prefix(1);
  }
  return drive.empty() || !IsDigit(drive.front()) ? 0 : static_cast<size_t>(WideStrToInt(drive));
}

// Without a backslash, rfind gives npos, and adding 1 wraps to 0, so the whole text is the name.
Text NameOf(TextView path) { return Text{path.substr(path.rfind(u'\\') + 1)}; }

// A path beside `path` at which there is no file yet.
Result<Text> SparePath(const DriveList& list, TextView path) {
  for (int number = 1; number <= kMostSpareNames; ++number) {
    Text spare = Format(u"%s~%d", path, number);
    // Only kNotFound proves that a name is free. Success or a different error moves on to the next
    // number, so "a.CMO~1" is followed by "a.CMO~2".
    if (OpenDriveFile(list, spare).status() == Status::kNotFound) return spare;
  }
  return Status::kAccessDenied;
}

// The old file steps aside until the new one has its name, so that there is a way back from each step.
Status Exchange(const DriveList& list, TextView path, File& old, File& fresh) {
  // If no spare name is found or this rename fails, TRY returns before either file has changed its
  // name. When ReplaceFile calls this, the new file already holds a name such as "a.CMO~1", so the
  // old one moves to "a.CMO~2".
  TRY(old.Rename(NameOf(TRY(SparePath(list, path)))));
  const Status status = fresh.Rename(NameOf(path));
  // The old file is deleted only once the new one has the name; otherwise it gets its own name
  // back. The status returned is that of the new file's rename.
  IgnoreError(IsError(status) ? old.Rename(NameOf(path)) : std::move(old).Delete());
  return status;
}

}  // namespace

std::vector<MountedDrive> DriveList::Removable() const {
  std::vector<MountedDrive> removable = drives;
  // The order is kept but the positions shift, so an index into this result is not a drive number.
  // The name still carries the right number.
  std::erase_if(removable, [](const MountedDrive& drive) { return !drive.removable(); });
  return removable;
}

DriveList EnumerateFileSystems() {
  DriveList list;
  for (const Handle handle : LocateHandles<efi::SimpleFileSystemProtocol>()) {
    list.drives.push_back(Describe(handle, list.drives.size()));
  }
  return list;
}

Result<File> OpenDriveFile(const DriveList& list, TextView path, FileMode mode) {
  const size_t colon = path.find(u':'), root = path.find(u'\\');
  // A missing colon is npos, which is greater than a found root, so the second test rejects that
  // path too.
  if (root == TextView::npos || colon > root) return Status::kInvalidParameter;
  const size_t number = ParseDriveNumber(path.substr(0, colon));
  if (number >= list.drives.size()) return Status::kNotFound;
  // Not every file system takes a backslash after a folder's name.
  if (path.size() > root + 1 && path.ends_with(u'\\')) path.remove_suffix(1);
  return File::Open(list.drives[number].handle, path.substr(root), mode);
}

Result<DirectoryListing> ListDirectory(const DriveList& list, TextView path, std::span<const TextView> extensions) {
  File directory = TRY(OpenDriveFile(list, path));
  DirectoryListing listing;
  for (size_t count = 0; count < kMostDirectoryEntries; ++count) {
    Result<FileEntry> entry = directory.NextEntry();
    // The entries read so far are returned, whatever ended the reading.
    if (!entry) break;
    const auto inName = [&](TextView extension) { return entry->name.find(extension) != Text::npos; };
    const bool wanted =
        entry->directory ? entry->name != u"." : std::any_of(extensions.begin(), extensions.end(), inName);
    if (wanted) listing.push_back(std::move(*entry));
  }
  return listing;
}

SaveResult ReplaceFile(const DriveList& list, TextView path, ByteSpan contents) {
  Result<File> old = OpenDriveFile(list, path, FileMode::kReadWrite);
  if (!old && old.status() != Status::kNotFound) return SaveResult::kCannotCreate;
  // If Info fails, the file is taken for a folder, so something unknown is not replaced.
  if (old && old->Info().valueOr({.directory = true}).directory) return SaveResult::kCannotWrite;

  // An older file stays untouched while the contents go to a spare name. Without one, the new file
  // is created under its final name and needs no exchange.
  const Result<Text> freshPath = old ? SparePath(list, path) : Text{path};
  if (!freshPath) return SaveResult::kCannotWrite;
  Result<File> fresh = OpenDriveFile(list, *freshPath, FileMode::kCreate);
  // A full volume counts as a write failure, which lets callers keep kCannotCreate for a drive
  // that refuses new files and word their messages accordingly.
  if (!fresh) return fresh.status() == Status::kVolumeFull ? SaveResult::kCannotWrite : SaveResult::kCannotCreate;

  if (IsError(fresh->Write(contents)) || (old && IsError(Exchange(list, path, *old, *fresh)))) {
    IgnoreError(std::move(*fresh).Delete());
    return SaveResult::kCannotWrite;
  }
  return SaveResult::kSaved;
}

SaveResult OverwriteFile(const DriveList& list, TextView path, ByteSpan contents) {
  Result<File> file = OpenDriveFile(list, path, FileMode::kCreate);
  if (!file) return file.status() == Status::kVolumeFull ? SaveResult::kCannotWrite : SaveResult::kCannotCreate;
  if (file->Info().valueOr({.directory = true}).directory) return SaveResult::kCannotWrite;
  // The size is set last, to cut off the tail when the older file was longer than the new
  // contents.
  if (IsError(file->Seek(0)) || IsError(file->Write(contents)) || IsError(file->SetSize(contents.size()))) {
    IgnoreError(std::move(*file).Delete());
    return SaveResult::kCannotWrite;
  }
  return SaveResult::kSaved;
}

}  // namespace zorv::gui
