#include "update/net/download_protocol.h"

#include <algorithm>

#include "base/capsule_signature.h"
#include "base/debug.h"
#include "base/device_path.h"
#include "gui/pages/drives/drive_list.h"
#include "update/net/http_protocol.h"
#include "update/net/text_scan.h"
#include "update/net/zip.h"

namespace zorv::net {
namespace {

bool IsPlainCapsuleName(std::string_view name) {
  Text lowerCase = Widen(name);
  for (char16_t& c : lowerCase) c = AsciiLower(c);
  return lowerCase.ends_with(u".cap") && name.find_first_of("/\\:") == std::string_view::npos &&
         std::none_of(name.begin(), name.end(), IsControl);
}

bool IsUsbDriveOnRootPort(Handle volume) {
  using enum efi::NodeKind;
  const DevicePath path = DevicePath::Of(volume);
  const std::vector<DevicePathNode> nodes = path.Nodes();
  return nodes.size() >= 3 && nodes[0].kind == kAcpi && nodes[1].kind == kPci && nodes[2].kind == kUsb;
}

// Beside an older copy and then over it while there is room for both, else in its place. Either way no older file keeps
// the release's name, since it would pass for this release.
bool CopyToDrive(const gui::DriveList& list, TextView path, ByteSpan contents) {
  if (gui::ReplaceFile(list, path, contents) == gui::SaveResult::kSaved) return true;
  Result<File> old = gui::OpenDriveFile(list, path, efi::FileMode::kReadWrite);
  if (!old || old->Info().valueOr({.directory = true}).directory) return false;
  if (!IsError(old->Truncate()) && !IsError(old->Write(contents))) return true;
  IgnoreError(std::move(*old).Delete());
  return false;
}

void CopyFileToUSB(TextView name, ByteSpan contents) {
  if (name.starts_with(u'\\')) name.remove_prefix(1);
  const gui::DriveList list = gui::EnumerateFileSystems();
  for (const gui::MountedDrive& drive : list.drives) {
    if (!IsUsbDriveOnRootPort(drive.handle)) continue;
    const bool saved = CopyToDrive(list, drive.name + Text{name}, contents);
    DebugPrint("Copy to %s %a\n", drive.name, saved ? "done" : "failed");
  }
}

Status EFIAPI Download_File(DownloadProtocol* self, const char* hostName, const char* path, efi::Boolean extract,
                            efi::Boolean copyToUsb, uint8_t** image, uint64_t* imageSize) {
  if (!path) return Status::kInvalidParameter;
  if (!self->instance) return Status::kNotStarted;
  Buffer& download = self->instance->download;
  download = {};
  download = TRY(self->instance->Get(hostName, path));

  Text name{kArchiveFileName};
  if (extract) {
    ZipMember member = TRY(UnzipRom(download));
    download = std::move(member.contents);
    *image = download.data();
    *imageSize = download.size();
    name = Widen(member.name);
    copyToUsb =
        copyToUsb && IsPlainCapsuleName(member.name) && !IsError(AuthenticateImage(download, ImageSource::kDownload));
  }
  CopyText({HttpInterface().fileName, HttpProtocol::kFileNameSize}, name);
  if (copyToUsb) CopyFileToUSB(name, download);
  return Status::kSuccess;
}

Status EFIAPI Download_GetProgress(DownloadProtocol* self, uint64_t* total, uint64_t* received) {
  const HttpInstance::Progress progress = self->instance ? self->instance->progress() : HttpInstance::Progress{};
  *total = progress.total;
  *received = progress.received;
  return Status::kSuccess;
}

}  // namespace

DownloadProtocol& DownloadInterface() {
  static DownloadProtocol protocol{nullptr, Download_File, Download_GetProgress};
  return protocol;
}

}  // namespace zorv::net
