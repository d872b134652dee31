// The tables that drivers add to ACPI.
#pragma once

#include <map>
#include <vector>

#include "uefi/acpi_table.h"

namespace zorv::sim {

// Its protocol appears on first use.
class AcpiTables {
 public:
  AcpiTables();

  // Copies, as the operating system would find them, by key.
  const std::map<size_t, std::vector<uint8_t>>& tables() const { return tables_; }

  Status InstallAcpiTable(efi::AcpiTableProtocol*, const void* table, size_t size, size_t* key);
  Status UninstallAcpiTable(efi::AcpiTableProtocol*, size_t key);

 private:
  efi::AcpiTableProtocol protocol_;
  std::map<size_t, std::vector<uint8_t>> tables_;
  size_t lastKey_ = 0;
};

}  // namespace zorv::sim
