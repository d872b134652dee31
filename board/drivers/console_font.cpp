/*
 * Registers the built-in package list of glyphs with the HII database, which must therefore be
 * present first. The list belongs to no driver handle, and its own handle is dropped once it is
 * registered.
 */
#include "board/drivers/console_font.h"

#include "base/bytes.h"
#include "base/protocols.h"
#include "uefi/hii_database.h"

namespace zorv::board {

namespace console_font {
// Made by tools/console_font.py.
extern const ByteSpan kPackageList;
}  // namespace console_font

Status StartConsoleFont() {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  if (!database) return Status::kNotFound;
  const auto* header = reinterpret_cast<const efi::HiiPackageListHeader*>(console_font::kPackageList.data());
  efi::HiiHandle handle = nullptr;
  return database->NewPackageList(database, header, nullptr, &handle);
}

}  // namespace zorv::board
