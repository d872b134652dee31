// Collects the form sets of the HII database into the live tables, and follows the changes that drivers make to them
// while setup runs.
#pragma once

#include <optional>
#include <vector>

#include "base/result.h"
#include "engine/forms/records.h"

namespace zorv::engine {

// What a driver that called SendForm wants shown.
struct SendFormRequest {
  std::vector<efi::HiiHandle> handles;
  std::optional<Guid> formSetGuid;
};

// While it is set, only these package lists are collected.
std::optional<SendFormRequest>& CurrentSendForm();

// The first FORMS package of a package list; null unless it starts with a form set.
FormPackage ExportFormPackage(efi::HiiHandle handle);

// Builds the live tables from scratch and starts queueing package notifications.
Status CollectFormSets();
// Undoes it.
void ReleaseFormSets();

// The GUID, class and subclass of a collected form set.
std::optional<GuidRecord> GetFormSetClass(efi::HiiHandle handle);

// Applies the queued additions, removals and updates of form packages and tells the front end. The main loop calls it
// on every pass; it is the only place, apart from a collection, where pages and controls are replaced.
void ProcessPackageNotifications();

}  // namespace zorv::engine
