// Reports whether the package list that came with Setup.efi, as its HII resource, is in the firmware's HII database.
#include <array>

#include "base/byte_reader.h"
#include "base/memory.h"
#include "tests/emulator/drivers/support/test_driver.h"
#include "uefi/hii_database.h"
#include "uefi/hii_string.h"

namespace zorv::test {
namespace {

constexpr efi::StringId kLanguageName = 1;

// The first export has no room on purpose: it fails, but sets the size that the second one needs.
// A package list begins with its GUID, so that is read from offset 0.
Result<Guid> ListGuid(efi::HiiDatabaseProtocol* database, efi::HiiHandle handle) {
  size_t size = 0;
  IgnoreError(database->ExportPackageLists(database, handle, &size, nullptr));
  Buffer list = TRY(Buffer::Allocate(size));
  TRY(database->ExportPackageLists(database, handle, &size, list.data()));
  return ReadAt<Guid>(list);
}

// The interface installed under this protocol is the image's package list itself. Its first field
// is the GUID, which is why it can be read as one. At least one handle must carry the protocol,
// since the last is taken unconditionally.
bool CameWithAnImageOfOurs(const Guid& list) {
  constexpr Guid kPackageListProtocol = "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;
  // Ours were started last.
  return *HandleProtocol<Guid>(LocateHandles(kPackageListProtocol).back(), kPackageListProtocol) == list;
}

}  // namespace

Status RunTestDriver() {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  auto* strings = LocateProtocol<efi::HiiStringProtocol>();
  std::array<efi::HiiHandle, 64> handles;
  size_t size = sizeof handles;
  TRY(database->ListPackageLists(database, efi::HiiPackageType::kStrings, nullptr, &size, handles.data()));
  for (const efi::HiiHandle handle : std::span{handles}.first(size / sizeof(efi::HiiHandle))) {
    // A list from elsewhere is passed over. If none matches, the driver still succeeds, and only
    // the absent log line tells.
    if (!CameWithAnImageOfOurs(TRY(ListGuid(database, handle)))) continue;
    char16_t name[32];
    // In bytes, not characters: room for 31 characters and the closing NUL. A longer name makes
    // GetString fail.
    size_t nameSize = sizeof name;
    TRY(strings->GetString(strings, "de-DE", handle, kLanguageName, name, &nameSize, nullptr));
    DebugPrint("Setup's strings are registered: %s\n", name);
  }
  return Status::kSuccess;
}

}  // namespace zorv::test
