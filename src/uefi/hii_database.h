// The HII Database protocol: the registry of every driver's package list.
#pragma once

#include "uefi/hii_packages.h"
#include "uefi/types.h"

namespace zorv::efi {

enum class HiiNotifyType : size_t {
  kNewPack = 1,
  kRemovePack = 2,
  kExportPack = 4,
  kAddPack = 8,
};

using HiiDatabaseNotify = Status(EFIAPI*)(HiiPackageType packageType, const Guid* packageGuid,
                                          const HiiPackageHeader* package, HiiHandle handle, HiiNotifyType notifyType);

struct HiiDatabaseProtocol {
  static constexpr Guid kGuid = "EF9FC172-A1B2-4693-B327-6D32FC416042"_guid;

  Status(EFIAPI* NewPackageList)(HiiDatabaseProtocol* self, const HiiPackageListHeader* list, Handle driverHandle,
                                 HiiHandle* handle);
  Status(EFIAPI* RemovePackageList)(HiiDatabaseProtocol* self, HiiHandle handle);
  Status(EFIAPI* UpdatePackageList)(HiiDatabaseProtocol* self, HiiHandle handle, const HiiPackageListHeader* list);
  // `bufferSize` counts bytes, not handles.
  Status(EFIAPI* ListPackageLists)(HiiDatabaseProtocol* self, HiiPackageType packageType, const Guid* packageGuid,
                                   size_t* bufferSize, HiiHandle* handles);
  Status(EFIAPI* ExportPackageLists)(HiiDatabaseProtocol* self, HiiHandle handle, size_t* bufferSize, void* buffer);
  Status(EFIAPI* RegisterPackageNotify)(HiiDatabaseProtocol* self, HiiPackageType packageType, const Guid* packageGuid,
                                        HiiDatabaseNotify notify, HiiNotifyType notifyType, Handle* notifyHandle);
  Status(EFIAPI* UnregisterPackageNotify)(HiiDatabaseProtocol* self, Handle notifyHandle);
  void* FindKeyboardLayouts;
  void* GetKeyboardLayout;
  void* SetKeyboardLayout;
  Status(EFIAPI* GetPackageListHandle)(HiiDatabaseProtocol* self, HiiHandle handle, Handle* driverHandle);
};
static_assert(sizeof(HiiDatabaseProtocol) == 88);

}  // namespace zorv::efi
