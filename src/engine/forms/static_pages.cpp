#include "engine/forms/static_pages.h"

#include <algorithm>

#include "engine/forms/database.h"
#include "engine/forms/setup_data.h"
#include "engine/forms/setup_data_format.h"
#include "engine/parser/control_parser.h"
#include "engine/parser/form_package.h"
#include "engine/parser/page_links.h"

namespace zorv::engine {
namespace {

std::vector<efi::FormId> FormIdsOf(const FormSetRecord& formSet) {
  std::vector<efi::FormId> ids;
  for (const Opcode op : FormSetOpcode(*formSet.package).Scope()) {
    if (op.Is(efi::IfrOp::kForm, efi::IfrOp::kFormMap)) ids.push_back(op.U16(field::kOperand));
  }
  return ids;
}

// For each static page, the form set that holds its form, or null.
std::vector<FormSetRecord*> FindOwners(const SetupData& data, std::span<FormSetRecord> formSets) {
  std::vector<FormSetRecord*> owners(data.pages.size());
  for (FormSetRecord& formSet : formSets) {
    if (std::ranges::find(data.guids, formSet.id) == data.guids.end()) continue;
    const std::vector<efi::FormId> forms = FormIdsOf(formSet);
    for (size_t number = 1; number < data.pages.size(); ++number) {
      const PageRecord& page = data.pages[number].record;
      if (owners[number] || data.guids[page.guidIndex] != formSet.id) continue;
      if (std::ranges::find(forms, page.formId) != forms.end()) owners[number] = &formSet;
    }
  }
  return owners;
}

bool IsStale(const SetupData& data, const PageRecord& page, const FormSetRecord& owner) {
  const size_t entry = page.guidIndex - size_t{1};
  return entry < data.expectedLengths.size() && data.expectedLengths[entry] != owner.package->size();
}

ControlPtr BindControl(const StaticControl& stored, const FormSetRecord& owner) {
  const auto opcodeAt = [&](uint32_t offset) {
    return offset ? Opcode{Clip(owner.package->span(), offset)} : Opcode{};
  };
  auto control = std::make_shared<ControlRecord>(stored.record);
  control->handle = owner.handle;
  control->package = owner.package;
  control->question = opcodeAt(stored.questionOffset);
  control->condition = opcodeAt(stored.conditionOffset);
  if (control->question.Is(efi::IfrOp::kCheckbox)) control->type = *ControlTypeOf(control->question);

  const bool hasStorage =
      control->question.IsQuestion() && !control->isSubmenu() && control->question.U16(field::kVarStoreId) != 0;
  BindVariable(*control, hasStorage ? stored.record.variable : kNoVariable, Database());
  if (control->variable != kNoVariable && !Database().variables[control->variable].handle) {
    Database().variables[control->variable].handle = owner.handle;
  }
  return control;
}

class StaticPageBinder {
 public:
  explicit StaticPageBinder(std::span<FormSetRecord> formSets) : owners_{FindOwners(data_, formSets)} {}

  void Bind(const std::function<void(FormSetRecord&)>& parseStale) {
    database_.pages.clear();
    BindMainPage();
    for (size_t number = 1; number < data_.pages.size(); ++number) {
      const StaticPage& page = data_.pages[number];
      FormSetRecord* owner = owners_[number];
      if (!owner || !IsStale(data_, page.record, *owner)) {
        BindPage(page, owner);
      } else if (!owner->parsed) {
        parseStale(*owner);
      }
    }
    Relink();
    ListBoardTabs();
  }

 private:
  PageRecord& Append(const StaticPage& stored) {
    auto page = std::make_shared<PageRecord>(stored.record);
    page->number = static_cast<PageNumber>(database_.pages.size());
    database_.pages.push_back(page);
    bound_[stored.record.number] = page;
    return *page;
  }

  void BindMainPage() {
    const StaticPage& stored = data_.pages.front();
    PageRecord& mainPage = Append(stored);
    for (const StaticControl& control : stored.controls) {
      mainPage.controls.push_back(std::make_shared<ControlRecord>(control.record));
      mainPage.controls.back()->variable = kNoVariable;
      mainPage.controls.back()->listed = false;
    }
    size_t place = 0;
    for (size_t number = 1; number < data_.pages.size(); ++number) {
      if (data_.pages[number].record.parent != 0) continue;
      const uint32_t offset = blob::MainPageRefOffset(place++);
      const auto entry = std::ranges::find(stored.controls, offset, &StaticControl::questionOffset);
      if (!owners_[number] || entry == stored.controls.end()) continue;
      ControlRecord& control = *mainPage.controls[static_cast<size_t>(entry - stored.controls.begin())];
      const Opcode formSet = FormSetOpcode(*owners_[number]->package);
      control.handle = owners_[number]->handle;
      control.prompt = formSet.U16(field::kFormSetTitle);
      control.help = formSet.U16(field::kFormSetHelp);
      control.listed = !IsStale(data_, data_.pages[number].record, *owners_[number]);
    }
  }

  void BindPage(const StaticPage& stored, FormSetRecord* owner) {
    PageRecord& page = Append(stored);
    if (!owner) return;
    owner->parsed = true;
    page.handle = owner->handle;
    for (const StaticControl& control : stored.controls) {
      page.controls.push_back(BindControl(control, *owner));
      page.controls.back()->page = page.number;
    }
  }

  // A stale form set may have more or fewer pages than it had, which moves the pages behind it.
  PageNumber LiveNumber(PageNumber number) const {
    if (number >= bound_.size()) return 0;
    if (bound_[number]) return bound_[number]->number;
    const PageRecord& stale = data_.pages[number].record;
    const PagePtr parsed = database_.FindPageByFormSet(data_.guids[stale.guidIndex].guid, stale.formId);
    return parsed ? parsed->number : PageNumber{0};
  }

  void Relink() {
    for (size_t number = 0; number < bound_.size(); ++number) {
      if (!bound_[number]) continue;
      PageRecord& page = *bound_[number];
      page.parent = LiveNumber(page.parent);
      // The main page may have grown by entries that already have live numbers.
      const size_t count = std::min(page.controls.size(), data_.pages[number].controls.size());
      for (const ControlPtr& control : std::span{page.controls}.first(count)) {
        if (control->destination) control->destination = LiveNumber(*control->destination);
      }
    }
  }

  void ListBoardTabs() {
    for (const PagePtr& page : bound_) {
      if (!page || !page->present() || !IsBoardTab(*page)) continue;
      AddMainPageEntry(database_, page->handle, page->number, page->title, 0);
    }
  }

  const SetupData& data_ = StaticSetupData();
  SetupDatabase& database_ = Database();
  // Both by static page number.
  const std::vector<FormSetRecord*> owners_;
  std::vector<PagePtr> bound_{data_.pages.size()};
};

}  // namespace

void BindStaticPages(std::span<FormSetRecord> formSets, const std::function<void(FormSetRecord&)>& parseStale) {
  StaticPageBinder{formSets}.Bind(parseStale);
}

bool IsStaticFormSet(const Guid& guid) {
  const SetupData& data = StaticSetupData();
  return std::ranges::any_of(data.pages,
                             [&](const StaticPage& page) { return data.guids[page.record.guidIndex].guid == guid; });
}

}  // namespace zorv::engine
