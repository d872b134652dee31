#include "gui/pages/favorites/favorite_list.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/singleton.h"
#include "base/variables.h"
#include "engine/forms/database.h"
#include "gui/pages/advanced/form_ids.h"
#include "gui/pages/dialogs/change_log.h"
#include "gui/pages/questions/statement.h"

namespace zorv::gui {
namespace {

using engine::ControlPtr, engine::ControlRecord, engine::PagePtr;

constexpr VariableName kFavoritesVariable{u"MyFav", kSetupToolsGuid};
// An empty list cannot be stored, so this byte tells it from one that was never made.
constexpr VariableName kAllDeletedVariable{u"CheckFavDelAll", kSetupToolsGuid};

struct DefaultFavorite {
  efi::StringId prompt;  // Among the board's strings.
  efi::FormId form;

  bool operator==(const DefaultFavorite&) const = default;
};

constexpr DefaultFavorite kDefaultFavoritesTable[] = {
    {1975, 10009}, {2021, 10009}, {1839, 10009}, {1843, 10009}, {1842, 10009}, {1846, 10009},
    {1849, 10009}, {1938, 10009}, {195, 10037},  {505, 10010},  {2886, 10010}, {38, 10015},
    {2338, 10015}, {36, 10089},   {1773, 10089}, {1218, 10015},
};

template <class Range, class Value>
bool Holds(const Range& range, const Value& value) {
  return std::find(std::begin(range), std::end(range), value) != std::end(range);
}

MyFavoriteRecord RecordOf(const ControlRecord& control) { return {control.keyA, control.keyB, FormOf(control)}; }

ControlPtr FindControl(const MyFavoriteRecord& record) {
  const PagePtr page = FindEnginePage(record.form);
  if (!page) return nullptr;
  for (const ControlPtr& control : page->controls) {
    if (control->keyA == record.keyA && control->keyB == record.keyB) {
      return IsDynamicControl(*control) ? nullptr : control;
    }
  }
  return nullptr;
}

bool AllDeleted() {
  const Result<uint8_t> flag = GetVariableAs<uint8_t>(kAllDeletedVariable);
  return flag && *flag != 0;
}

// Should this fail, the worst outcome is that the defaults come back.
void StoreAllDeleted(uint8_t flag) { IgnoreError(SetVariable(kAllDeletedVariable, efi::kVariableNvBs, BytesOf(flag))); }

}  // namespace

std::vector<MyFavoriteRecord> ParseFavorites(ByteSpan variable) {
  std::vector<MyFavoriteRecord> records;
  ByteReader in{variable};
  while (const auto record = in.Read<MyFavoriteRecord>()) records.push_back(*record);
  return records;
}

FavoriteList& Favorites() { return Singleton<FavoriteList>(); }

void FavoriteList::LoadMyFavorites() {
  if (std::exchange(loaded_, true)) return;
  if (const Result<Buffer> stored = GetVariableAlloc(kFavoritesVariable)) {
    records_ = ParseFavorites(*stored);
  } else if (stored.status() != Status::kNotFound) {
    keepStored_ = true;
  } else if (!AllDeleted()) {
    SeedDefaultFavorites();
    // A run that shows only another driver's form has none of the default questions: the next one tries again.
    loaded_ = !records_.empty();
  }
}

Status FavoriteList::Save() const {
  if (keepStored_) return Status::kSuccess;
  // An empty list deletes the variable, which need not exist.
  const Status status = SetVariable(kFavoritesVariable, efi::kVariableNvBsRt, ElementBytes(records_));
  return status == Status::kNotFound ? Status::kSuccess : status;
}

std::vector<ControlPtr> FavoriteList::Controls() const {
  std::vector<ControlPtr> controls;
  for (const MyFavoriteRecord& record : records_) {
    if (const ControlPtr control = FindControl(record)) controls.push_back(control);
  }
  return controls;
}

bool FavoriteList::Append(const ControlRecord& control) {
  const MyFavoriteRecord record = RecordOf(control);
  if (Holds(records_, record)) return false;
  records_.push_back(record);
  keepStored_ = false;
  return true;
}

bool FavoriteList::AddFavorite(const ControlRecord& control) {
  if (!Append(control)) return false;
  StoreAllDeleted(false);
  return true;
}

bool FavoriteList::RemoveFavorite(const ControlRecord& control) {
  const auto record = std::find(records_.begin(), records_.end(), RecordOf(control));
  if (record == records_.end()) return false;
  records_.erase(record);
  return true;
}

void FavoriteList::DeleteAllFavorites() {
  std::erase_if(records_, FindControl);
  keepStored_ = false;
  StoreAllDeleted(true);
}

void FavoriteList::RecoverDefaultFavorites() {
  std::erase_if(records_, FindControl);
  SeedDefaultFavorites();
  StoreAllDeleted(false);
}

void FavoriteList::SeedDefaultFavorites() {
  for (const PagePtr& page : engine::Database().pages) {
    if (!IsShowablePage(*page) || page != FindEnginePage(page->formId)) continue;
    for (const ControlPtr& control : page->controls) {
      if (Holds(kDefaultFavoritesTable, DefaultFavorite{control->prompt, page->formId}) &&
          !IsDynamicControl(*control)) {
        Append(*control);
      }
    }
  }
}

}  // namespace zorv::gui
