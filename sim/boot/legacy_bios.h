// A stand-in for a legacy BIOS: it keeps a BBS table and records what it is asked to boot, but boots nothing.
#pragma once

#include <string_view>
#include <vector>

#include "base/device_path.h"
#include "uefi/legacy_bios.h"

namespace zorv::sim {

// Its protocol appears on first use.
class LegacyBios {
 public:
  struct Attempt {
    DevicePath path;
    std::vector<uint16_t> priorities;  // By BBS index.
  };

  LegacyBios();

  // Returns its BBS index.
  uint16_t AddDevice(efi::BbsDeviceType type, std::string_view description, Handle device = nullptr);
  const std::vector<Attempt>& attempts() const { return attempts_; }

  Status LegacyBoot(efi::LegacyBiosProtocol*, const efi::DevicePathProtocol* path, uint32_t, const void*);
  Status GetBbsInfo(efi::LegacyBiosProtocol*, uint16_t* hddCount, efi::HddInfo** hddInfo, uint16_t* bbsCount,
                    efi::BbsEntry** bbsTable);

 private:
  efi::LegacyBiosProtocol protocol_{};
  std::vector<efi::BbsEntry> table_;
  std::vector<Attempt> attempts_;
};

}  // namespace zorv::sim
