#include "engine/variables/cache.h"

#include <algorithm>

#include "base/singleton.h"
#include "engine/forms/database.h"
#include "engine/hii/languages.h"
#include "engine/hooks.h"
#include "engine/peers.h"
#include "engine/state.h"
#include "engine/variables/defaults.h"
#include "engine/variables/stores.h"

namespace zorv::engine {
namespace {

struct EditState {
  VariableCache values;
  VariableCache unchanged;
  std::vector<bool> storedValueUnknown;

  void Resize(size_t count) {
    values.Resize(count);
    unchanged.Resize(count);
    storedValueUnknown.resize(count);
  }
};

EditState& Edits() { return Singleton<EditState>(); }

// Counts and scratch values that the engine keeps for the forms: writing them is no change of a setting.
bool IsEngineInternal(VariableIndex index) {
  static constexpr std::pair<VariableIndex, VariableIndex> kInternalSlots[] = {
      {4, 4}, {9, 15}, {17, 20}, {22, 22}, {24, 30}};
  return std::ranges::any_of(kInternalSlots, [&](auto range) { return index >= range.first && index <= range.second; });
}

Buffer InEditedForm(VariableIndex index, Buffer stored) {
  if (slot::IsOrder(index) && State().bootOrders) State().bootOrders->MarkDisabledEntries(index, stored);
  return stored;
}

bool IsUnreadable(const Result<StoredValue>& stored) {
  return stored ? stored->unreadable : stored.status() != Status::kNotFound;
}

Status LoadEntry(EditState& edits, VariableIndex index, const VariableCache* fallback) {
  Result<StoredValue> stored = ReadStoredValue(index);
  edits.storedValueUnknown[index] = IsUnreadable(stored);
  if (stored) edits.values.Set(index, std::move(stored->bytes));
  if (edits.values[index].empty() && fallback) TRY(edits.values.Assign(index, (*fallback)[index]));
  // The count of form sets is the engine's own knowledge, which a store can only lag behind.
  if (const ByteSpan count = Clip(EditCache()[index], 0, sizeof(uint16_t)); index == slot::kDynamicPageCount) {
    TRY(edits.values.Write(index, 0, count));
  }
  if (slot::IsOrder(index)) edits.values.Set(index, InEditedForm(index, TRY(Buffer::CopyOf(edits.values[index]))));
  return edits.unchanged.Assign(index, edits.values[index]);
}

Status EnsureVariableCache() { return EditCache().empty() ? LoadVariableCache() : Status::kSuccess; }

// Outside a setup run there is no edit cache, and a read makes none: the standard defaults stand in for the edits, as
// they do for the first values of a cache being built, and a variable that they do not hold is read from its store.
Result<ByteSpan> ValueOf(VariableIndex index, ValueSource source, Buffer& loaded) {
  VariableCache& defaults = Defaults().standard;
  const bool editing = !EditCache().empty();
  ByteSpan value;
  if ((source == ValueSource::kStandardDefault || !editing) && index < defaults.size()) {
    if (defaults[index].empty()) defaults.Set(index, ReadEngineVariable(index).valueOr({}));
    value = defaults[index];
  } else if (!editing) {
    loaded = ReadEngineVariable(index).valueOr({});
    value = loaded.span();
  } else {
    if (EditCache()[index].empty()) ReloadEditVariable(index);
    value = EditCache()[index];
  }
  if (value.empty()) return Status::kInvalidParameter;
  return value;
}

size_t LanguageIndexOf(ByteSpan code) {
  const std::vector<Language>& languages = EngineLanguageList();
  const auto found = std::ranges::find(languages, AsciiFromBytes(code), &Language::code);
  return found == languages.end() ? 0 : static_cast<size_t>(found - languages.begin());
}

// An index beyond the list is left as it is: that is how a language code passes through.
ByteSpan LanguageCodeOf(ByteSpan data) {
  const std::vector<Language>& languages = EngineLanguageList();
  const uint64_t index = LoadNumber(Clip(data, 0, sizeof(uint16_t)));
  if (index >= languages.size()) return data;
  const std::string& code = languages[index].code;
  return {reinterpret_cast<const uint8_t*>(code.c_str()), code.size() + 1};
}

}  // namespace

ByteSpan VariableCache::operator[](VariableIndex index) const {
  return index < size() ? values_[index].span() : ByteSpan{};
}

void VariableCache::Set(VariableIndex index, Buffer value) {
  if (index < size()) values_[index] = std::move(value);
}

Status VariableCache::Assign(VariableIndex index, ByteSpan value) {
  if (index >= size()) return Status::kInvalidParameter;
  values_[index] = TRY(Buffer::CopyOf(value));
  return Status::kSuccess;
}

Status VariableCache::Write(VariableIndex index, size_t offset, ByteSpan data) {
  if (index >= size()) return Status::kInvalidParameter;
  if (data.empty()) return Status::kSuccess;
  Buffer& value = values_[index];
  if (value.size() < offset + data.size()) TRY(value.Resize(offset + data.size()));
  CopyBytes(Clip(value.span(), offset), data);
  return Status::kSuccess;
}

Result<VariableCache> VariableCache::Clone() const {
  VariableCache copy;
  for (const Buffer& value : values_) copy.values_.push_back(TRY(Buffer::CopyOf(value)));
  return copy;
}

VariableCache& EditCache() { return Edits().values; }

Status LoadVariableCache(const VariableCache* fallback) {
  const size_t count = Database().variables.size();
  if (count == 0) return Status::kNotReady;
  // The old cache stays until the end: it is the store of the cache-only variables.
  EditState loaded;
  loaded.Resize(count);
  for (VariableIndex index = 0; index < count; ++index) TRY(LoadEntry(loaded, index, fallback));
  Edits() = std::move(loaded);
  return Status::kSuccess;
}

void FreeVariableCache() { Edits() = {}; }

void FitVariableCacheToTable() {
  if (!EditCache().empty()) Edits().Resize(Database().variables.size());
}

void ReloadEditVariable(VariableIndex index) {
  if (IsError(EnsureVariableCache()) || index >= EditCache().size()) return;
  Result<StoredValue> stored = ReadStoredValue(index);
  const bool unreadable = IsUnreadable(stored);
  Edits().storedValueUnknown[index] = unreadable;
  // After a save, what was being edited stands in better than zeros.
  if (!unreadable || EditCache()[index].empty()) {
    EditCache().Set(index, InEditedForm(index, stored ? std::move(stored->bytes) : Buffer{}));
  }
  MarkEditValueUnchanged(index);
}

Status ReadEditValue(VariableIndex index, size_t offset, MutableByteSpan out, ValueSource source) {
  std::ranges::fill(out, 0);
  if (out.empty() || !Database().FindVariable(index)) return Status::kInvalidParameter;
  Buffer loaded;
  const ByteSpan value = TRY(ValueOf(index, source, loaded));
  if (index == slot::kLanguage) {
    StoreNumber(out, LanguageIndexOf(value));
  } else {
    CopyBytes(out, Clip(value, offset));
  }
  return Status::kSuccess;
}

Status WriteSavedValue(VariableIndex index, size_t offset, ByteSpan data) {
  if (data.empty() || !Database().FindVariable(index)) return Status::kInvalidParameter;
  TRY(EnsureVariableCache());
  if (index == slot::kLanguage) return EditCache().Assign(index, LanguageCodeOf(data));
  if (slot::IsOrder(index) && data.size() <= sizeof(uint16_t) && State().bootOrders) {
    const auto entry = static_cast<uint16_t>(LoadNumber(data));
    EditCache().Set(index, TRY(State().bootOrders->ReorderOnChange(index, offset, entry)));
    return Status::kSuccess;
  }
  return EditCache().Write(index, offset, data);
}

Status WriteEditValue(VariableIndex index, size_t offset, ByteSpan data) {
  TRY(WriteSavedValue(index, offset, data));
  // When this fails the edit stays in the cache, and the next save reports it.
  if (index == slot::kLanguage) IgnoreError(WriteEngineVariable(index, EditCache()[index]));
  if (!IsEngineInternal(index)) {
    Hooks().variableChanged();
    State().changesMade = true;
  }
  return Status::kSuccess;
}

Result<Buffer> GetEditVariableCopy(VariableIndex index) {
  if (EditCache()[index].empty()) return Status::kNotFound;
  return Buffer::CopyOf(EditCache()[index]);
}

Result<Buffer> FindVariableValue(VariableIndex index) {
  return EditCache()[index].empty() ? ReadEngineVariable(index) : GetEditVariableCopy(index);
}

bool IsEditValueChanged(VariableIndex index) {
  const ByteSpan now = EditCache()[index];
  const ByteSpan before = Edits().unchanged[index];
  if (now.size() < before.size() || !SameBytes(now.first(before.size()), before)) return true;
  // Bytes behind the end read as zero, so writing zeros there changes nothing.
  return std::ranges::any_of(now.subspan(before.size()), [](uint8_t byte) { return byte != 0; });
}

void MarkEditValueUnchanged(VariableIndex index) { IgnoreError(Edits().unchanged.Assign(index, EditCache()[index])); }

bool IsStoredValueUnknown(VariableIndex index) {
  return index < Edits().storedValueUnknown.size() && Edits().storedValueUnknown[index];
}

void RefreshLegacyDeviceCount() {
  if (!State().bootOrders) return;
  if (const std::optional<uint16_t> count = State().bootOrders->CurrentLegacyDeviceCount()) {
    IgnoreError(WriteEditNumber(slot::kLegacyDeviceCount, 0, *count));
  }
}

}  // namespace zorv::engine
