#include "board/emulator/stock_logo.h"

#include <string_view>

#include "base/protocols.h"
#include "uefi/acpi_table.h"
#include "uefi/graphics_output.h"
#include "uefi/text_output.h"

namespace zorv::board {
namespace {

// Collects the picture for the stock firmware's BGRT. Without pixels it is withdrawn.
struct BootLogoProtocol {
  static constexpr Guid kGuid = "CDEA2BD3-FC25-4C1C-B97C-B31186064990"_guid;

  Status(EFIAPI* SetBootLogo)(BootLogoProtocol* self, const efi::BltPixel* pixels, size_t x, size_t y, size_t width,
                              size_t height);
};

// Lists the ACPI tables that are installed.
struct AcpiSdtProtocol {
  static constexpr Guid kGuid = "EB97088E-CFDF-49C6-BE4B-D906A5B20E86"_guid;

  uint32_t acpiVersions;
  Status(EFIAPI* GetAcpiTable)(size_t index, const efi::AcpiHeader** table, uint32_t* versions, size_t* key);
};

Status UninstallStockBgrt() {
  const auto* tables = LocateProtocol<AcpiSdtProtocol>();
  auto* acpi = LocateProtocol<efi::AcpiTableProtocol>();
  if (!tables || !acpi) return Status::kNotFound;
  const efi::AcpiHeader* table = nullptr;
  uint32_t versions = 0;
  size_t key = 0;
  for (size_t index = 0; !IsError(tables->GetAcpiTable(index, &table, &versions, &key)); ++index) {
    if (std::string_view{table->signature, sizeof table->signature} == "BGRT")
      return acpi->UninstallAcpiTable(acpi, key);
  }
  return Status::kSuccess;
}

}  // namespace

Status RemoveStockLogo() {
  if (auto* logo = LocateProtocol<BootLogoProtocol>()) TRY(logo->SetBootLogo(logo, nullptr, 0, 0, 0, 0));
  efi::SimpleTextOutputProtocol* console = System().conOut;
  if (console) TRY(console->ClearScreen(console));
  return UninstallStockBgrt();
}

}  // namespace zorv::board
