#include "sim/boot/acpi_tables.h"

#include "base/protocols.h"
#include "sim/core/service.h"

namespace zorv::sim {

AcpiTables::AcpiTables() : protocol_{SERVICE(AcpiTables, InstallAcpiTable), SERVICE(AcpiTables, UninstallAcpiTable)} {
  IgnoreError(InstallProtocol(protocol_));
}

Status AcpiTables::InstallAcpiTable(efi::AcpiTableProtocol*, const void* table, size_t size, size_t* key) {
  const auto* bytes = static_cast<const uint8_t*>(table);
  *key = ++lastKey_;
  tables_[*key].assign(bytes, bytes + size);
  return Status::kSuccess;
}

Status AcpiTables::UninstallAcpiTable(efi::AcpiTableProtocol*, size_t key) {
  return tables_.erase(key) ? Status::kSuccess : Status::kNotFound;
}

}  // namespace zorv::sim
