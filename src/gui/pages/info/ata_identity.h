// What an ATA drive says about itself.
#pragma once

#include <optional>

#include "base/text.h"
#include "uefi/disk_info.h"

namespace zorv::gui {

// "Model (500.1GB)", or "Model ATAPI" for an optical drive. Nothing when the drive does not answer.
std::optional<Text> DescribeAtaDrive(efi::DiskInfoProtocol& disk);

}  // namespace zorv::gui
