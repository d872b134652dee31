// The system table's configuration tables, among them the hand-off blocks.
#pragma once

#include <vector>

#include "base/bytes.h"
#include "uefi/hob.h"
#include "uefi/system_table.h"

namespace zorv::sim {

class ConfigurationTables {
 public:
  // Makes a new hand-off block list, with a capsule when one is given.
  void SetBootMode(efi::BootMode mode, ByteSpan capsule = {});

  Status InstallConfigurationTable(const Guid* guid, void* table);

 private:
  std::vector<efi::ConfigurationTable> tables_;
  std::vector<uint8_t> hobs_;
  std::vector<uint8_t> capsule_;
};

}  // namespace zorv::sim
