#include "post/launch/launch.h"

#include "base/protocols.h"
#include "engine/forms/records.h"
#include "engine/hooks.h"
#include "post/boot/boot_options.h"
#include "post/boot/menu_entries.h"
#include "post/launch/legacy_priorities.h"
#include "post/post_state.h"
#include "uefi/firmware_volume.h"
#include "uefi/simple_file_system.h"

namespace zorv::post {
namespace {

// "BootCurrent" exists only while its option runs.
class CurrentOption {
 public:
  explicit CurrentOption(uint16_t number) {
    IgnoreError(SetVariable(kBootCurrentVariable, efi::kVariableBsRt, BytesOf(number)));
  }
  CurrentOption(const CurrentOption&) = delete;
  ~CurrentOption() { IgnoreError(DeleteVariable(kBootCurrentVariable)); }
};

// Works on copies: the image may open setup, where the user may delete its option.
Status Launch(const BootOptionRecord& option) {
  const Buffer optionalData = TRY(Buffer::CopyOf(option.optionalData));
  return LaunchBootOption(option.path, optionalData, Failures::kReport);
}

// A launch may connect or remove devices, so the volumes are listed afresh for each.
Status BootFromEachVolume(const Guid& protocol, const DevicePath& file) {
  Status status = Status::kUnsupported;
  for (size_t next = 0; IsError(status); ++next) {
    const std::vector<Handle> volumes = LocateHandles(protocol);
    if (next >= volumes.size()) break;
    DevicePath path = DevicePath::Of(volumes[next]);
    if (!path.empty()) status = LaunchBootOption(path.Append(file), {}, Failures::kKeepQuiet);
  }
  return status;
}

}  // namespace

Status BootOption(uint16_t number, std::span<const uint16_t> optionsLeft) {
  const BootOptionRecord* option = FindBootOption(number);
  if (!option) return Status::kNotFound;
  const CurrentOption current{number};
  if (Post().bootRequest != BootFlow::kSilent) {
    IgnoreError(PrepareLegacyBootPriorities(optionsLeft.empty() ? std::span<const uint16_t>{&number, 1} : optionsLeft));
  }
  return Launch(*option);
}

Status BootMenuEntry(size_t index, EntryOrder order) {
  engine::Hooks().beforeBootOption();
  if (BootOptions().options.empty()) return Status::kNotFound;
  const std::optional<MenuEntry> entry = FindBootMenuEntry(index, order);
  if (!entry) return Status::kOutOfResources;
  const BootOptionRecord& option = *entry->option;
  if (option.legacy() && IsError(PrepareLegacyBootForDevice(option.devices[entry->device]))) {
    return Status::kUnsupported;
  }

  const CurrentOption current{option.number};
  const Result<Handle> marker = InstallProtocol(kBootMenuBootMarker, nullptr);
  const Status status = Launch(option);
  if (marker) IgnoreError(Boot().UninstallProtocolInterface(*marker, &kBootMenuBootMarker, nullptr));
  return status;
}

Status BootFirmwareVolumeFile(const Guid& file) {
  return BootFromEachVolume(efi::FirmwareVolume2Protocol::kGuid,
                            DevicePath{}.Append({efi::NodeKind::kFirmwareFile, BytesOf(file)}));
}

Status BootFileOnFileSystems(TextView path) {
  return BootFromEachVolume(efi::SimpleFileSystemProtocol::kGuid, EfiFileDevicePath(nullptr, path));
}

Status BootSpecialControlFile(const engine::SpecialControlRecord& record) {
  Status status = record.bootFile ? BootFirmwareVolumeFile(*record.bootFile) : Status::kNotFound;
  for (TextView rest = record.bootPaths; IsError(status) && !rest.empty();) {
    const TextView path = rest.substr(0, rest.find(u'|'));
    status = BootFileOnFileSystems(path);
    rest.remove_prefix(std::min(path.size() + 1, rest.size()));
  }
  return status;
}

}  // namespace zorv::post
