#include "gui/pages/advanced/form_ids.h"

#include "engine/forms/database.h"
#include "engine/state.h"

namespace zorv::gui {
namespace {

using engine::Database, engine::PagePtr, engine::PageRecord;

// Its first form is meant to be reached only when the boot flow opens setup at a page.
constexpr Guid kRecoveryFormSet = "80E1202E-2697-4264-9CC9-80762C3E5863"_guid;
constexpr efi::FormId kRecoveryForm = 1;

}  // namespace

PagePtr FindEnginePage(efi::FormId form) { return Database().FindPageByFormSet(engine::kMainFormSetGuid, form); }

efi::FormId FormOf(const engine::ControlRecord& control) {
  const PagePtr page = Database().GetPageRecord(control.page);
  return page ? page->formId : 0;
}

bool IsShowablePage(const PageRecord& page) {
  if (!page.present() || page.formId == kMenuRootForm || page.formId == kHiddenForm) return false;
  return engine::State().startPage || page.formId != kRecoveryForm ||
         Database().FormSetOf(page).guid != kRecoveryFormSet;
}

bool IsTabPage(const PageRecord& page) { return IsShowablePage(page) && !page.root && !ParentPage(page); }

PagePtr ParentPage(const PageRecord& page) {
  PagePtr parent = Database().GetPageRecord(page.parent);
  return parent && parent->present() && parent->formId != kMenuRootForm ? parent : nullptr;
}

std::vector<PagePtr> PagesDownTo(const PagePtr& page) {
  std::vector<PagePtr> pages;
  // Forms that refer to each other can be each other's parents.
  for (PagePtr at = page; at && std::find(pages.begin(), pages.end(), at) == pages.end(); at = ParentPage(*at)) {
    pages.insert(pages.begin(), at);
  }
  return pages;
}

}  // namespace zorv::gui
