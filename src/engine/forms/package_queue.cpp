#include "engine/forms/package_queue.h"

#include <algorithm>

#include "base/event.h"
#include "base/singleton.h"
#include "engine/questions/scratch_string.h"
#include "engine/state.h"
#include "uefi/hii_database.h"

namespace zorv::engine {
namespace {

struct PackageQueue {
  std::vector<Handle> registrations;
  std::vector<PackageChange> changes;
};

Status EFIAPI OnPackageNotify(efi::HiiPackageType, const Guid*, const efi::HiiPackageHeader*, efi::HiiHandle handle,
                              efi::HiiNotifyType type) {
  std::vector<PackageChange>& changes = Singleton<PackageQueue>().changes;
  auto change = std::ranges::find(changes, handle, &PackageChange::handle);
  if (change == changes.end()) change = changes.insert(change, {handle, false});
  change->isNew |= type == efi::HiiNotifyType::kNewPack;
  ScratchString::Forget(handle);
  return Status::kSuccess;
}

}  // namespace

Status StartQueueingPackageChanges() {
  using enum efi::HiiNotifyType;
  efi::HiiDatabaseProtocol* database = State().hiiDatabase;
  for (const efi::HiiNotifyType type : {kNewPack, kRemovePack, kAddPack}) {
    Handle registration = nullptr;
    TRY(database->RegisterPackageNotify(database, efi::HiiPackageType::kForms, nullptr, OnPackageNotify, type,
                                        &registration));
    Singleton<PackageQueue>().registrations.push_back(registration);
  }
  return Status::kSuccess;
}

void StopQueueingPackageChanges() {
  PackageQueue& queue = Singleton<PackageQueue>();
  for (const Handle registration : queue.registrations) {
    IgnoreError(State().hiiDatabase->UnregisterPackageNotify(State().hiiDatabase, registration));
  }
  queue = {};
  ScratchString::ForgetAll();
}

std::vector<PackageChange> TakePackageChanges() {
  std::vector<PackageChange>& changes = Singleton<PackageQueue>().changes;
  if (changes.empty()) return {};
  // A driver may change its forms from a timer.
  const RaisedTpl undisturbed{efi::Tpl::kNotify};
  return std::exchange(changes, {});
}

}  // namespace zorv::engine
