#include "base/file.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/protocols.h"

namespace zorv {
namespace {

constexpr size_t kUsualRecordSize = 288;

// Calls `fetch(&size, buffer)`, and once more if it asks for a larger buffer.
Result<Buffer> FetchRecord(auto fetch) {
  size_t size = kUsualRecordSize;
  Buffer record = TRY(Buffer::Allocate(size));
  Status status = fetch(&size, record.data());
  if (status == Status::kBufferTooSmall) {
    TRY(record.Resize(size));
    status = fetch(&size, record.data());
  }
  TRY(status);
  TRY(record.Resize(std::min(size, record.size())));
  return record;
}

Result<Buffer> FetchInfo(efi::FileProtocol* file, const Guid& kind) {
  return FetchRecord([&](size_t* size, void* buffer) { return file->GetInfo(file, &kind, size, buffer); });
}

Result<FileEntry> ParseEntry(ByteSpan record) {
  ByteReader in{record};
  const auto info = TRY(in.Read<efi::FileInfo>());
  return FileEntry{TextFromBytes(in.Rest()), info.fileSize, info.modificationTime,
                   (info.attributes & efi::kFileDirectory) != 0};
}

}  // namespace

Result<File> File::OpenRoot(Handle volume) {
  auto* fileSystem = HandleProtocol<efi::SimpleFileSystemProtocol>(volume);
  if (!fileSystem) return Status::kUnsupported;
  efi::FileProtocol* root = nullptr;
  TRY(fileSystem->OpenVolume(fileSystem, &root));
  return File{root};
}

Result<File> File::Open(Handle volume, TextView path, efi::FileMode mode) {
  const File root = TRY(OpenRoot(volume));
  efi::FileProtocol* file = nullptr;
  TRY(root.file_->Open(root.file_.get(), &file, Text{path}.c_str(), mode, 0));
  return File{file};
}

Result<FileEntry> File::Info() { return ParseEntry(TRY(FetchInfo(file_.get(), efi::FileInfo::kGuid))); }

Result<VolumeInfo> File::Volume() {
  const Buffer record = TRY(FetchInfo(file_.get(), efi::FileSystemInfo::kGuid));
  ByteReader in{record};
  const auto info = TRY(in.Read<efi::FileSystemInfo>());
  return VolumeInfo{TextFromBytes(in.Rest()), info.volumeSize, info.freeSpace, info.readOnly != 0};
}

Status File::Seek(uint64_t position) { return file_->SetPosition(file_.get(), position); }

Result<size_t> File::Read(MutableByteSpan buffer) {
  size_t size = buffer.size();
  if (size != 0) TRY(file_->Read(file_.get(), &size, buffer.data()));
  return std::min(size, buffer.size());
}

Result<Buffer> File::ReadAll() {
  TRY(Seek(0));
  Buffer contents = TRY(Buffer::Uninitialized(TRY(Info()).size));
  if (TRY(Read(contents)) != contents.size()) return Status::kEndOfFile;
  return contents;
}

Result<FileEntry> File::NextEntry() {
  const Buffer record =
      TRY(FetchRecord([&](size_t* size, void* buffer) { return file_->Read(file_.get(), size, buffer); }));
  if (record.empty()) return Status::kNotFound;
  return ParseEntry(record);
}

Status File::Write(ByteSpan bytes) {
  size_t size = bytes.size();
  if (size != 0) TRY(file_->Write(file_.get(), &size, bytes.data()));
  return size == bytes.size() ? file_->Flush(file_.get()) : Status::kVolumeFull;
}

Status File::Rename(TextView name) {
  auto info = TRY(ReadAt<efi::FileInfo>(TRY(FetchInfo(file_.get(), efi::FileInfo::kGuid))));
  info.size = sizeof info + (name.size() + 1) * sizeof(char16_t);
  ByteWriter record;
  record.Write(info).Utf16z(name);
  return file_->SetInfo(file_.get(), &efi::FileInfo::kGuid, info.size, record.bytes().data());
}

Status File::Truncate() {
  TRY(SetSize(0));
  return Seek(0);
}

Status File::SetSize(uint64_t size) {
  Buffer record = TRY(FetchInfo(file_.get(), efi::FileInfo::kGuid));
  if (record.size() < sizeof(efi::FileInfo)) return Status::kVolumeCorrupted;
  StoreNumber(record.span().subspan(offsetof(efi::FileInfo, fileSize), sizeof(uint64_t)), size);
  return file_->SetInfo(file_.get(), &efi::FileInfo::kGuid, record.size(), record.data());
}

Status File::Delete() && {
  efi::FileProtocol* file = file_.release();
  const Status status = file->Delete(file);
  return status == Status::kWarnDeleteFailure ? Status::kAccessDenied : status;
}

}  // namespace zorv
