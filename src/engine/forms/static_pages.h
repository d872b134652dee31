// Ties the precompiled pages of the setup data to the form packages that are installed.
#pragma once

#include <functional>
#include <span>

#include "engine/forms/records.h"

namespace zorv::engine {

// A collected package list.
struct FormSetRecord {
  efi::HiiHandle handle = nullptr;
  FormPackage package;  // Null once it was removed.
  GuidRecord id;
  bool parsed = false;   // Or covered by the static pages.
  bool counted = false;  // In "DynamicPageCount".
};

// Rebuilds the page table from the setup data. A page whose form set is missing stays absent. The pages of a form set
// that has changed since the build are left out, and `parseStale` is called in their place.
void BindStaticPages(std::span<FormSetRecord> formSets, const std::function<void(FormSetRecord&)>& parseStale);

bool IsStaticFormSet(const Guid& guid);

}  // namespace zorv::engine
