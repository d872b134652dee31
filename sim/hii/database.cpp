/*
 * Keeps package lists in a map by handle and answers the HII Database and HII String calls from
 * it. A new list comes in as bytes, which PackageList::Parse splits into raw packages and string
 * packages; the string calls read and edit the latter, and an export builds bytes again from both.
 * Changes to raw packages go through Notify to the callbacks registered for their type and event.
 * Calls that return data of varying size end in Deliver, so a caller can first ask for the size
 * and then come back with a buffer.
 */
#include "sim/hii/database.h"

#include <algorithm>

#include "base/protocols.h"
#include "sim/core/service.h"

namespace zorv::sim {
namespace {

using efi::HiiNotifyType, efi::HiiPackageType;

// Relies on PackageList::Parse, which refuses a package shorter than its header, so the read finds
// its bytes.
HiiPackageType TypeOf(ByteSpan package) { return ReadAt<efi::HiiPackageHeader>(package)->type(); }

// The size handshake of every call that fills a buffer of the caller's.
Status Deliver(ByteSpan answer, void* buffer, size_t* size) {
  // A null buffer is accepted only with a size of zero, which asks for the needed size.
  if (!size || (*size != 0 && !buffer)) return Status::kInvalidParameter;
  // The needed size is stored on success too. With an answer of 6 bytes and a size of 4, the size
  // becomes 6 and nothing is copied.
  if (std::exchange(*size, answer.size()) < answer.size()) return Status::kBufferTooSmall;
  CopyBytes({static_cast<uint8_t*>(buffer), answer.size()}, answer);
  return Status::kSuccess;
}

// The tag must match exactly; there is no fallback to a related language.
StringPackage* FindLanguage(PackageList& list, std::string_view language) {
  for (StringPackage& package : list.strings) {
    if (package.language == language) return &package;
  }
  return nullptr;
}

}  // namespace

void HiiDatabase::Install() {
  database_ = {
      .NewPackageList = SERVICE(HiiDatabase, NewPackageList),
      .RemovePackageList = SERVICE(HiiDatabase, RemovePackageList),
      .UpdatePackageList = SERVICE(HiiDatabase, UpdatePackageList),
      .ListPackageLists = SERVICE(HiiDatabase, ListPackageLists),
      .ExportPackageLists = SERVICE(HiiDatabase, ExportPackageLists),
      .RegisterPackageNotify = SERVICE(HiiDatabase, RegisterPackageNotify),
      .UnregisterPackageNotify = SERVICE(HiiDatabase, UnregisterPackageNotify),
      .GetPackageListHandle = SERVICE(HiiDatabase, GetPackageListHandle),
  };
  // These four have no field names, so their order must be that of the struct.
  strings_ = {SERVICE(HiiDatabase, NewString), SERVICE(HiiDatabase, GetString), SERVICE(HiiDatabase, SetString),
              SERVICE(HiiDatabase, GetLanguages)};
  // The inner call yields the handle, and the string protocol joins the database protocol on it.
  IgnoreError(InstallProtocol(strings_, *InstallProtocol(database_)));
}

PackageList* HiiDatabase::Find(efi::HiiHandle handle) {
  const auto found = lists_.find(handle);
  return found == lists_.end() ? nullptr : &found->second;
}

bool HiiDatabase::HoldsText(TextView text) const {
  for (const auto& [handle, list] : lists_) {
    for (const StringPackage& package : list.strings) {
      for (const auto& [id, held] : package.texts) {
        if (held.find(text) != Text::npos) return true;
      }
    }
  }
  return false;
}

void HiiDatabase::Notify(efi::HiiHandle handle, HiiNotifyType event,
                         const std::vector<std::vector<uint8_t>>& packages) {
  for (const std::vector<uint8_t>& package : packages) {
    // Walks a copy, since a callback may register or unregister and so change the list under the
    // loop. The copy is made anew for each package, so such a change counts from the next package
    // on.
    for (const Notification& wanted : std::list{notifications_}) {
      if (wanted.event != event || wanted.type != TypeOf(package)) continue;
      const auto* header = reinterpret_cast<const efi::HiiPackageHeader*>(package.data());
      IgnoreError(wanted.notify(wanted.type, nullptr, header, handle, event));
    }
  }
}

Status HiiDatabase::NewPackageList(Self*, const efi::HiiPackageListHeader* header, Handle driver,
                                   efi::HiiHandle* handle) {
  if (!header || !handle) return Status::kInvalidParameter;
  // The pair of GUID and driver must be unique; two drivers may each add a list with the same
  // GUID.
  for (const auto& [other, list] : lists_) {
    if (list.guid == header->guid && list.driver == driver) return Status::kInvalidParameter;
  }
  PackageList parsed = TRY(PackageList::Parse(*header));
  parsed.driver = driver;
  // A preset handle is used once and then cleared. Otherwise handles count up in steps of 0x100:
  // the first is 0x100, the second 0x200.
  const auto added =
      nextHandle ? *std::exchange(nextHandle, std::nullopt) : reinterpret_cast<efi::HiiHandle>(lastHandle_ += 0x100);
  if (lists_.contains(added)) Fatal("a new package list under a handle in use");
  // The list is stored before the callbacks run, so they can already look it up by its handle. The
  // caller's own handle is written only after them.
  Notify(added, HiiNotifyType::kNewPack, (lists_[added] = std::move(parsed)).packages);
  *handle = added;
  return Status::kSuccess;
}

Status HiiDatabase::RemovePackageList(Self*, efi::HiiHandle handle) {
  const PackageList* list = Find(handle);
  if (!list) return Status::kNotFound;
  // Must come before the erase: callbacks can still query the list, and the packages passed to
  // them live in it.
  Notify(handle, HiiNotifyType::kRemovePack, list->packages);
  lists_.erase(handle);
  return Status::kSuccess;
}

// Only the packages of the types that the new list has are replaced.
Status HiiDatabase::UpdatePackageList(Self*, efi::HiiHandle handle, const efi::HiiPackageListHeader* header) {
  if (!header) return Status::kInvalidParameter;
  PackageList* list = Find(handle);
  if (!list) return Status::kNotFound;
  // Parsed before anything changes, so a malformed update leaves the list as it was and notifies
  // nobody.
  PackageList update = TRY(PackageList::Parse(*header));

  // Whole types are replaced, not single packages: if the list has two form packages and the
  // update has one, both old ones go.
  const auto isReplaced = [&](ByteSpan package) { return update.Has(TypeOf(package)); };
  std::vector<std::vector<uint8_t>> replaced;
  std::copy_if(list->packages.begin(), list->packages.end(), std::back_inserter(replaced), isReplaced);
  // The old packages are announced as removed while the list still holds them, and the new ones as
  // added once they are in.
  Notify(handle, HiiNotifyType::kRemovePack, replaced);

  std::erase_if(list->packages, isReplaced);
  list->packages.insert(list->packages.end(), update.packages.begin(), update.packages.end());
  // The strings are swapped as a whole, so a language that the update lacks disappears. An update
  // without strings keeps the old ones.
  if (!update.strings.empty()) list->strings = std::move(update.strings);
  Notify(handle, HiiNotifyType::kAddPack, update.packages);
  return Status::kSuccess;
}

Status HiiDatabase::ListPackageLists(Self*, HiiPackageType type, const Guid*, size_t* size, efi::HiiHandle* handles) {
  std::vector<efi::HiiHandle> found;
  for (const auto& [handle, list] : lists_) {
    if (list.Has(type)) found.push_back(handle);
  }
  // Having no match is reported before the size and buffer are looked at. Sizes are in bytes, not
  // in handles.
  return found.empty() ? Status::kNotFound : Deliver(ElementBytes(found), handles, size);
}

Status HiiDatabase::ExportPackageLists(Self*, efi::HiiHandle handle, size_t* size, void* buffer) {
  // A null handle stands for all lists, which are then written one after another; with an empty
  // database that succeeds with a size of zero.
  if (handle && !Find(handle)) return Status::kNotFound;
  ByteWriter out;
  for (const auto& [each, list] : lists_) {
    if (!handle || each == handle) out.Bytes(list.Export());
  }
  return Deliver(out.bytes(), buffer, size);
}

// A GUID must be given for the GUID type and for no other. The registration handle is the address
// of the list node, which std::list keeps in place while others come and go.
Status HiiDatabase::RegisterPackageNotify(Self*, HiiPackageType type, const Guid* guid, efi::HiiDatabaseNotify notify,
                                          HiiNotifyType event, Handle* registration) {
  if (!registration || (type == HiiPackageType::kGuid) != (guid != nullptr)) return Status::kInvalidParameter;
  *registration = reinterpret_cast<Handle>(&notifications_.emplace_back(Notification{type, event, notify}));
  return Status::kSuccess;
}

Status HiiDatabase::UnregisterPackageNotify(Self*, Handle registration) {
  // Compares addresses only, so a stale or foreign handle is never dereferenced.
  const auto isIt = [&](Notification& each) { return reinterpret_cast<Handle>(&each) == registration; };
  return notifications_.remove_if(isIt) != 0 ? Status::kSuccess : Status::kNotFound;
}

Status HiiDatabase::GetPackageListHandle(Self*, efi::HiiHandle handle, Handle* driver) {
  const PackageList* list = Find(handle);
  // An unknown handle is an invalid parameter here, not kNotFound as in the other calls.
  if (!list || !driver) return Status::kInvalidParameter;
  *driver = list->driver;
  return Status::kSuccess;
}

// The new id exists in every language at once, empty in all but the one named.
Status HiiDatabase::NewString(Strings*, efi::HiiHandle handle, efi::StringId* id, const char* language, const char16_t*,
                              const char16_t* text, const efi::FontInfo*) {
  if (!handle || !id || !language || !text) return Status::kInvalidParameter;
  PackageList* list = Find(handle);
  if (!list) return Status::kNotFound;
  // Checked before an id is chosen, so a failed call adds nothing to any language.
  if (!FindLanguage(*list, language)) return Status::kInvalidLanguage;
  // Ids are 16 bits wide; stopping here means that 65534 is the last one given out.
  if (list->HighestStringId() == UINT16_MAX - 1) Fatal("a package list has run out of string ids");
  *id = list->HighestStringId() + 1;
  for (StringPackage& package : list->strings) package.texts[*id] = package.language == language ? text : u"";
  return Status::kSuccess;
}

Status HiiDatabase::GetString(Strings*, const char* language, efi::HiiHandle handle, efi::StringId id, char16_t* text,
                              size_t* size, efi::FontInfo**) {
  if (!handle || id == 0 || !language) return Status::kInvalidParameter;
  PackageList* list = Find(handle);
  if (!list) return Status::kNotFound;
  const auto hasIt = [&](const StringPackage& package) { return package.texts.contains(id); };
  // The lookup of the id comes first because operator[] below would otherwise add an empty text.
  if (StringPackage* package = FindLanguage(*list, language); package && hasIt(*package)) {
    // The size counts bytes with the terminator: "OK" takes 6. The joined temporary lives until
    // Deliver has returned.
    return Deliver(ElementBytes(package->texts[id] + u'\0'), text, size);
  }
  // Tells an id that exists in some other language from one that exists in none.
  return std::any_of(list->strings.begin(), list->strings.end(), hasIt) ? Status::kInvalidLanguage : Status::kNotFound;
}

Status HiiDatabase::SetString(Strings*, efi::HiiHandle handle, efi::StringId id, const char* language,
                              const char16_t* text, const efi::FontInfo*) {
  if (!handle || id == 0 || !language || !text) return Status::kInvalidParameter;
  PackageList* list = Find(handle);
  StringPackage* package = list ? FindLanguage(*list, language) : nullptr;
  // Only an id above the highest of this language is refused. With texts 1 and 5, setting 3 fills
  // the gap, while 6 gives kNotFound.
  if (!package || package->texts.lower_bound(id) == package->texts.end()) return Status::kNotFound;
  package->texts[id] = text;
  return Status::kSuccess;
}

Status HiiDatabase::GetLanguages(Strings*, efi::HiiHandle handle, char* languages, size_t* size) {
  if (!handle) return Status::kInvalidParameter;
  const PackageList* list = Find(handle);
  if (!list || list->strings.empty()) return Status::kNotFound;
  std::string tags;
  for (const StringPackage& package : list->strings) tags.append(package.language).push_back(';');
  // The last separator becomes the terminator, so "en-US" and "fr-FR" give "en-US;fr-FR" and a
  // null, 12 bytes. There is at least one tag, as an empty list has returned above.
  tags.back() = '\0';
  return Deliver(ElementBytes(tags), languages, size);
}

}  // namespace zorv::sim
