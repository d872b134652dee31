/*
 * Holds files as lists of typed sections and serves them through the Firmware Volume 2 calls. The
 * constructor publishes the volume with no files; Put adds single ones, and LoadSetupImage adds
 * the build's output and ties the machine's image to the volume. A section may name a source path
 * instead of holding data, and Contents loads it when a read first needs it. ReadSection returns
 * one section's contents, while ReadFile and GetNextFile work with the whole file as JoinSections
 * lays it out.
 */
#include "sim/hii/firmware_volume.h"

#include <fstream>

#include "base/memory.h"
#include "base/protocols.h"
#include "sim/core/service.h"
#include "uefi/hii_packages.h"
#include "uefi/loaded_image.h"

namespace zorv::sim {
namespace {

using efi::SectionType;

constexpr Guid kVolumeGuid = "6B1E47D0-85A3-4C29-B7F4-2D90C3E5A816"_guid;
constexpr size_t kSectionAlignment = 4;

struct BuiltFile {
  Guid guid;
  const char16_t* name;
  const char* path;
};

// Defines kBuiltPackageList, kBuiltSetupData (whose GUID is its section's subtype) and kBuiltFiles.
#include "sim/built_files.inc"

FirmwareVolume::Section NameSection(TextView name) {
  return {SectionType::kUserInterface, ByteWriter{}.Utf16z(name).Take()};
}

// Fills the caller's buffer, cutting what does not fit, or allocates one.
Status Deliver(ByteSpan data, void** buffer, size_t* size) {
  // The allocated copy is released to the caller, who then owns it.
  if (!*buffer) {
    *buffer = TRY(Buffer::CopyOf(data)).Release();
    *size = data.size();
    return Status::kSuccess;
  }
  // The size reports the full length even when the copy was cut: 40 bytes read into a buffer of 16
  // give 16 bytes, a size of 40 and the warning.
  const size_t copied = CopyBytes({static_cast<uint8_t*>(*buffer), *size}, data);
  *size = data.size();
  return copied < data.size() ? Status::kWarnBufferTooSmall : Status::kSuccess;
}

std::vector<uint8_t> JoinSections(FirmwareVolume::File& file) {
  ByteWriter out;
  for (FirmwareVolume::Section& section : file.sections) {
    const ByteSpan data = Contents(section);
    // Padding goes before a section, so the last one has none after it. A section with 5 bytes of
    // data ends at 9, and the next starts at 12.
    out.Zeros(AlignUp(out.size(), kSectionAlignment) - out.size());
    // The header is one word: the size, which includes these 4 bytes, in the low 24 bits and the
    // type in the top 8.
    out.U32(static_cast<uint32_t>((sizeof(uint32_t) + data.size()) | size_t{ToUnderlying(section.type)} << 24))
        .Bytes(data);
  }
  return out.Take();
}

}  // namespace

std::vector<uint8_t> ReadBuiltFile(const std::filesystem::path& path) {
  std::ifstream in{path, std::ios::binary};
  if (!in) Fatal("the build has not made " + path.string());
  std::vector<uint8_t> bytes(std::filesystem::file_size(path));
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return bytes;
}

std::vector<uint8_t>& Contents(FirmwareVolume::Section& section) {
  // Clearing the source as it is read makes later calls return the held data without touching the
  // disk.
  if (!section.source.empty()) section.data = ReadBuiltFile(std::exchange(section.source, {}));
  return section.data;
}

FirmwareVolume::FirmwareVolume()
    : protocol_{.ReadFile = SERVICE(FirmwareVolume, ReadFile),
                .ReadSection = SERVICE(FirmwareVolume, ReadSection),
                .GetNextFile = SERVICE(FirmwareVolume, GetNextFile),
                .keySize = sizeof(size_t)} {
  // The key that GetNextFile keeps in the caller's memory is an index, hence a key size of size_t.
  // The device path is installed first, and its handle then takes the volume protocol too.
  path_.Append({efi::NodeKind::kFirmwareVolume, BytesOf(kVolumeGuid)});
  setupFilePath_.Append({efi::NodeKind::kFirmwareFile, BytesOf(kSetupFileGuid)});
  handle_ = *InstallProtocol(*const_cast<efi::DevicePathProtocol*>(path_.get()));
  IgnoreError(InstallProtocol(protocol_, handle_));
}

void FirmwareVolume::LoadSetupImage() {
  // Besides preventing duplicates, this keeps packageList_ from being reassigned while the
  // installed protocol points into it.
  if (!packageList_.empty()) return;
  packageList_ = ReadBuiltFile(kBuiltPackageList);

  File setup{kSetupFileGuid, efi::FvFileType::kDriver, {NameSection(u"Setup")}};
  for (const BuiltFile& data : kBuiltSetupData) {
    // A section of this type starts with its subtype GUID, and the data follows. These files are
    // read at once, those of the loop below on first use.
    setup.sections.push_back(
        {SectionType::kFreeformSubtypeGuid, ByteWriter{}.Write(data.guid).Bytes(ReadBuiltFile(data.path)).Take()});
  }
  files_.push_back(std::move(setup));
  for (const BuiltFile& file : kBuiltFiles) {
    // A file that Put has already added under this GUID wins over the built one.
    if (Find(file.guid)) continue;
    files_.push_back(
        {file.guid, efi::FvFileType::kFreeform, {{SectionType::kRaw, {}, file.path}, NameSection(file.name)}});
  }

  const Handle image = Machine::Get().imageHandle();
  auto* loaded = HandleProtocol<efi::LoadedImageProtocol>(image);
  // The image only borrows the path and the package list, so this object must outlive their use.
  loaded->device = handle_;
  loaded->filePath = setupFilePath_.get();
  IgnoreError(InstallProtocol(efi::HiiPackageListProtocol::kGuid, packageList_.data(), image));
}

void FirmwareVolume::Put(const Guid& name, ByteSpan data, TextView userName) {
  // Keeps names unique, which Find relies on by returning the first match. The replacement goes to
  // the end, so its place in the GetNextFile order changes.
  Remove(name);
  files_.push_back({name, efi::FvFileType::kFreeform, {{SectionType::kRaw, {data.begin(), data.end()}}}});
  if (!userName.empty()) files_.back().sections.push_back(NameSection(userName));
}

void FirmwareVolume::Remove(const Guid& name) {
  std::erase_if(files_, [&](const File& file) { return file.name == name; });
}

FirmwareVolume::File* FirmwareVolume::Find(const Guid& name) {
  for (File& file : files_) {
    if (file.name == name) return &file;
  }
  return nullptr;
}

Status FirmwareVolume::ReadFile(Self*, const Guid* name, void** buffer, size_t* size, efi::FvFileType* type,
                                uint32_t* attributes, uint32_t* authentication) {
  File* file = Find(*name);
  if (!file) return Status::kNotFound;
  *type = file->type;
  *attributes = *authentication = 0;
  // A null `buffer` asks for the type and size alone; a `buffer` that points to null asks for an
  // allocation.
  if (buffer) return Deliver(JoinSections(*file), buffer, size);
  *size = JoinSections(*file).size();
  return Status::kSuccess;
}

Status FirmwareVolume::ReadSection(Self*, const Guid* name, SectionType type, size_t instance, void** buffer,
                                   size_t* size, uint32_t* authentication) {
  File* file = Find(*name);
  if (!file) return Status::kNotFound;
  *authentication = 0;
  for (Section& section : file->sections) {
    // The count drops only at sections of the wanted type, so instance 1 of raw in raw, name, raw
    // is the third section.
    if (section.type == type && instance-- == 0) return Deliver(Contents(section), buffer, size);
  }
  return Status::kNotFound;
}

// The key holds the index to look at next and must be zero at the start. `type` is the filter
// going in and the found type coming out, so a caller walking all files has to set kAll again
// before each call. The walk holds only while files_ does not change.
Status FirmwareVolume::GetNextFile(Self*, void* key, efi::FvFileType* type, Guid* name, uint32_t* attributes,
                                   size_t* size) {
  const MutableByteSpan position{static_cast<uint8_t*>(key), protocol_.keySize};
  for (size_t index = LoadNumber(position); index < files_.size(); ++index) {
    File& file = files_[index];
    if (*type != efi::FvFileType::kAll && *type != file.type) continue;
    // If the first match is at index 2, the key becomes 3. Without a match the key stays as it
    // was.
    StoreNumber(position, index + 1);
    *type = file.type;
    *name = file.name;
    *attributes = 0;
    *size = JoinSections(file).size();
    return Status::kSuccess;
  }
  return Status::kNotFound;
}

}  // namespace zorv::sim
