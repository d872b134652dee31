// The live page, variable and GUID tables: the setup data merged with the form sets of other drivers. Outside a setup
// run they hold the setup data alone, with every page absent.
#pragma once

#include <vector>

#include "engine/forms/records.h"

namespace zorv::engine {

struct SetupData;

inline constexpr Guid kMainFormSetGuid = "7B59104A-C00D-4158-87FF-F04D6396A915"_guid;
// Its forms that become tabs, whichever form links to them.
inline constexpr efi::FormId kBoardTabs[] = {0x2713, 0x2714, 0x2719, 0x271A, 0x271D, 0x271F, 0x2721, 0x2722};

// The tables grow when form sets arrive: across a call into a driver keep a PagePtr or an index, not a reference.
struct SetupDatabase {
  std::vector<PagePtr> pages;  // By page number; none is null.
  std::vector<VariableRecord> variables;
  std::vector<GuidRecord> guids;

  // Null for a number outside the table.
  PagePtr GetPageRecord(PageNumber number) const;
  // Null for an index outside the table, such as kNoVariable.
  const VariableRecord* FindVariable(VariableIndex index) const;
  const GuidRecord& FormSetOf(const PageRecord& page) const;

  // These find present pages only.
  PagePtr FindPageByFormSet(const Guid& formSet, efi::FormId formId) const;
  PagePtr FindPageByFormSetGuid(const Guid& formSet) const;
  // Every control of every present page, in page order.
  std::vector<ControlPtr> AllControls() const;

  std::optional<VariableIndex> FindVariableByVarStore(efi::HiiHandle handle, efi::VarStoreId id) const;
  uint16_t FindOrAddGuidRecord(const GuidRecord& record);
};

SetupDatabase& Database();

const SetupData& StaticSetupData();
// Keeps the setup data for the driver's lifetime and makes the live tables a copy of it.
void InstallSetupData(SetupData data);
// Takes the live tables back to that copy.
void ResetDatabase();

bool IsBoardTab(const PageRecord& page);
bool IsPageModal(PageNumber number);
// The place of a question on a page.
std::optional<size_t> FindControlByQuestionId(const PageRecord& page, efi::QuestionId id);
// A question of that page or else of any page of the same package list.
ControlPtr FindQuestion(PageNumber number, efi::QuestionId id);

}  // namespace zorv::engine
