#include "engine/forms/database.h"

#include <algorithm>

#include "base/singleton.h"
#include "engine/forms/setup_data.h"

namespace zorv::engine {

PagePtr SetupDatabase::GetPageRecord(PageNumber number) const {
  return number < pages.size() ? pages[number] : nullptr;
}

const VariableRecord* SetupDatabase::FindVariable(VariableIndex index) const {
  return index < variables.size() ? &variables[index] : nullptr;
}

const GuidRecord& SetupDatabase::FormSetOf(const PageRecord& page) const {
  static constexpr GuidRecord kUnknown;
  return page.guidIndex < guids.size() ? guids[page.guidIndex] : kUnknown;
}

PagePtr SetupDatabase::FindPageByFormSet(const Guid& formSet, efi::FormId formId) const {
  for (const PagePtr& page : pages) {
    if (page->present() && page->formId == formId && FormSetOf(*page).guid == formSet) return page;
  }
  return nullptr;
}

PagePtr SetupDatabase::FindPageByFormSetGuid(const Guid& formSet) const {
  for (const PagePtr& page : pages) {
    if (page->present() && FormSetOf(*page).guid == formSet) return page;
  }
  return nullptr;
}

std::vector<ControlPtr> SetupDatabase::AllControls() const {
  std::vector<ControlPtr> controls;
  for (const PagePtr& page : pages) {
    if (page->present()) controls.insert(controls.end(), page->controls.begin(), page->controls.end());
  }
  return controls;
}

std::optional<VariableIndex> SetupDatabase::FindVariableByVarStore(efi::HiiHandle handle, efi::VarStoreId id) const {
  for (VariableIndex index = 0; index < variables.size(); ++index) {
    if (variables[index].handle == handle && variables[index].varStoreId == id) return index;
  }
  return std::nullopt;
}

uint16_t SetupDatabase::FindOrAddGuidRecord(const GuidRecord& record) {
  const size_t index = static_cast<size_t>(std::ranges::find(guids, record) - guids.begin());
  if (index == guids.size()) guids.push_back(record);
  return static_cast<uint16_t>(index);
}

SetupDatabase& Database() { return Singleton<SetupDatabase>(); }

const SetupData& StaticSetupData() { return Singleton<SetupData>(); }

void InstallSetupData(SetupData data) {
  Singleton<SetupData>() = std::move(data);
  ResetDatabase();
}

void ResetDatabase() {
  const SetupData& data = StaticSetupData();
  SetupDatabase& database = Database();
  database = {.pages = {}, .variables = data.variables, .guids = data.guids};
  for (const StaticPage& page : data.pages) database.pages.push_back(std::make_shared<PageRecord>(page.record));
}

bool IsBoardTab(const PageRecord& page) {
  return Database().FormSetOf(page).guid == kMainFormSetGuid && std::ranges::count(kBoardTabs, page.formId) != 0;
}

bool IsPageModal(PageNumber number) {
  const PagePtr page = Database().GetPageRecord(number);
  return page && page->modal;
}

std::optional<size_t> FindControlByQuestionId(const PageRecord& page, efi::QuestionId id) {
  for (size_t index = 0; index < page.controls.size(); ++index) {
    const ControlRecord& control = *page.controls[index];
    if (control.questionId == id && control.question.IsQuestion()) return index;
  }
  return std::nullopt;
}

ControlPtr FindQuestion(PageNumber number, efi::QuestionId id) {
  const PagePtr own = Database().GetPageRecord(number);
  if (!own || !own->present()) return nullptr;
  if (const auto index = FindControlByQuestionId(*own, id)) return own->controls[*index];
  for (const PagePtr& page : Database().pages) {
    if (page->handle != own->handle) continue;
    if (const auto index = FindControlByQuestionId(*page, id)) return page->controls[*index];
  }
  return nullptr;
}

}  // namespace zorv::engine
