// The HII Database and HII String protocols: package lists, their notifications and their texts.
#pragma once

#include <list>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "base/result.h"
#include "base/text.h"
#include "uefi/hii_database.h"
#include "uefi/hii_string.h"

namespace zorv::sim {

struct StringPackage {
  static Result<StringPackage> Parse(ByteSpan package);
  std::vector<uint8_t> Export() const;

  std::string language;
  std::map<efi::StringId, Text> texts;
};

struct PackageList {
  Guid guid{};
  Handle driver = nullptr;
  std::vector<std::vector<uint8_t>> packages;  // All but the strings.
  std::vector<StringPackage> strings;

  static Result<PackageList> Parse(const efi::HiiPackageListHeader& header);
  std::vector<uint8_t> Export() const;
  bool Has(efi::HiiPackageType type) const;
  efi::StringId HighestStringId() const;
};

class HiiDatabase {
 public:
  void Install();

  // Null for a handle that is not, or no longer, in the database.
  PackageList* Find(efi::HiiHandle handle);
  // Whether any string of any language contains the text.
  bool HoldsText(TextView text) const;
  size_t notificationCount() const { return notifications_.size(); }
  // A handle is the address of a record, so a removed list's handle may come back: the next new list gets this one.
  std::optional<efi::HiiHandle> nextHandle;

  using Self = efi::HiiDatabaseProtocol;
  Status NewPackageList(Self*, const efi::HiiPackageListHeader* header, Handle driver, efi::HiiHandle* handle);
  Status RemovePackageList(Self*, efi::HiiHandle handle);
  Status UpdatePackageList(Self*, efi::HiiHandle handle, const efi::HiiPackageListHeader* header);
  Status ListPackageLists(Self*, efi::HiiPackageType type, const Guid*, size_t* size, efi::HiiHandle* handles);
  Status ExportPackageLists(Self*, efi::HiiHandle handle, size_t* size, void* buffer);
  Status RegisterPackageNotify(Self*, efi::HiiPackageType type, const Guid* guid, efi::HiiDatabaseNotify notify,
                               efi::HiiNotifyType event, Handle* registration);
  Status UnregisterPackageNotify(Self*, Handle registration);
  Status GetPackageListHandle(Self*, efi::HiiHandle handle, Handle* driver);

  using Strings = efi::HiiStringProtocol;
  Status NewString(Strings*, efi::HiiHandle handle, efi::StringId* id, const char* language, const char16_t*,
                   const char16_t* text, const efi::FontInfo*);
  Status GetString(Strings*, const char* language, efi::HiiHandle handle, efi::StringId id, char16_t* text,
                   size_t* size, efi::FontInfo**);
  Status SetString(Strings*, efi::HiiHandle handle, efi::StringId id, const char* language, const char16_t* text,
                   const efi::FontInfo*);
  Status GetLanguages(Strings*, efi::HiiHandle handle, char* languages, size_t* size);

 private:
  struct Notification {
    efi::HiiPackageType type;
    efi::HiiNotifyType event;
    efi::HiiDatabaseNotify notify;
  };

  void Notify(efi::HiiHandle handle, efi::HiiNotifyType event, const std::vector<std::vector<uint8_t>>& packages);

  efi::HiiDatabaseProtocol database_{};
  efi::HiiStringProtocol strings_{};
  std::map<efi::HiiHandle, PackageList> lists_;
  std::list<Notification> notifications_;
  uintptr_t lastHandle_ = 0;
};

}  // namespace zorv::sim
