// Starts what the user or the boot flow chose. Each function returns only when nothing started or what started came
// back, with the status of the last attempt.
#pragma once

#include <span>

#include "base/device_path.h"
#include "base/text.h"
#include "post/boot/menu_entries.h"

namespace zorv::engine {
struct SpecialControlRecord;
}

namespace zorv::post {

// Named events for other firmware modules.
inline constexpr Guid kBeforeBootEvent = "3677770F-EFB2-43B2-B8AE-B302E9604882"_guid;
inline constexpr Guid kAfterBootEvent = "8C12A959-70BC-4362-B437-B80514A1916E"_guid;
// Installed, without an interface, while an entry of a boot menu is being started.
inline constexpr Guid kBootMenuBootMarker = "C8AC3A9A-3AEA-4526-A2A3-B57E7F68C37E"_guid;

inline constexpr TextView kDefaultBootFile = u"\\EFI\\BOOT\\BOOTX64.EFI";

// `optionsLeft` is the rest of the boot order from this option on: a legacy BIOS is given all their devices to try.
Status BootOption(uint16_t number, std::span<const uint16_t> optionsLeft = {});
// The index counts entries in `order` (post/boot/menu_entries.h).
Status BootMenuEntry(size_t index, EntryOrder order = EntryOrder::kList);

// Both try one volume after another until a start succeeds; kUnsupported when there is none.
Status BootFirmwareVolumeFile(const Guid& file);
Status BootFileOnFileSystems(TextView path);
// The firmware-volume file of a special control, else the first of its paths that starts.
Status BootSpecialControlFile(const engine::SpecialControlRecord& record);

// Whether a failure goes to the platform's log. A mere probe for a file keeps quiet.
enum class Failures { kReport, kKeepQuiet };

Status LaunchBootOption(DevicePath path, ByteSpan optionalData, Failures failures);

}  // namespace zorv::post
