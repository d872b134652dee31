#include "board/emulator/panel.h"

#include <algorithm>
#include <array>
#include <numeric>

#include "base/protocols.h"
#include "uefi/device_path.h"
#include "uefi/edid_active.h"
#include "uefi/graphics_output.h"

namespace zorv::board {
namespace {

// An EDID 1.4 block with nothing but its preferred timing.
constexpr auto kEdid = [] {
  constexpr uint8_t kHeader[] = {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00};
  constexpr uint8_t kVersion[] = {1, 4};
  constexpr uint8_t k1080p60[] = {0x02, 0x3A, 0x80, 0x18, 0x71, 0x38, 0x2D, 0x40, 0x58, 0x2C, 0x45};
  constexpr size_t kVersionOffset = 18, kFeaturesOffset = 24, kFirstTimingOffset = 54;
  constexpr uint8_t kFirstTimingIsPreferred = 0x02;

  std::array<uint8_t, 128> edid{};
  std::ranges::copy(kHeader, edid.begin());
  std::ranges::copy(kVersion, edid.begin() + kVersionOffset);
  edid[kFeaturesOffset] = kFirstTimingIsPreferred;
  std::ranges::copy(k1080p60, edid.begin() + kFirstTimingOffset);
  edid.back() = static_cast<uint8_t>(-std::accumulate(edid.begin(), edid.end(), 0));
  return edid;
}();

}  // namespace

Status DescribePanel() {
  static efi::EdidActiveProtocol panel{kEdid.size(), kEdid.data()};
  for (const Handle handle : LocateHandles<efi::GraphicsOutputProtocol>()) {
    if (HandleProtocol<efi::DevicePathProtocol>(handle)) return InstallProtocol(panel, handle).status();
  }
  return Status::kNotFound;
}

}  // namespace zorv::board
