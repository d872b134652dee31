// The system table that the firmware hands to every image.
#pragma once

#include "uefi/boot_services.h"
#include "uefi/runtime_services.h"

namespace zorv::efi {

struct SimpleTextInputProtocol;
struct SimpleTextOutputProtocol;

struct ConfigurationTable {
  Guid guid;
  void* table;
};

struct SystemTable {
  TableHeader header;
  const char16_t* firmwareVendor;
  uint32_t firmwareRevision;
  Handle consoleInHandle;
  SimpleTextInputProtocol* conIn;
  Handle consoleOutHandle;
  SimpleTextOutputProtocol* conOut;
  Handle standardErrorHandle;
  SimpleTextOutputProtocol* stdErr;
  RuntimeServices* runtimeServices;
  BootServices* bootServices;
  size_t configurationTableCount;
  ConfigurationTable* configurationTables;
};
static_assert(sizeof(SystemTable) == 120);

}  // namespace zorv::efi
