// The values being edited. Edits go into the variable cache and reach the stores only through a save.
#pragma once

#include <optional>
#include <type_traits>
#include <vector>

#include "base/bytes.h"
#include "base/memory.h"
#include "base/result.h"
#include "engine/ids.h"

namespace zorv::engine {

// One value for each engine variable, in table order. An empty value holds nothing.
class VariableCache {
 public:
  size_t size() const { return values_.size(); }
  bool empty() const { return values_.empty(); }
  void Resize(size_t count) { values_.resize(count); }

  // Empty for an index outside the cache. Valid until that value is next written.
  ByteSpan operator[](VariableIndex index) const;
  // Replaces a whole value.
  void Set(VariableIndex index, Buffer value);
  Status Assign(VariableIndex index, ByteSpan value);
  // Overwrites a part, growing the value with zeros when it is too short.
  Status Write(VariableIndex index, size_t offset, ByteSpan data);

  Result<VariableCache> Clone() const;

 private:
  std::vector<Buffer> values_;
};

// Direct access: no conversion, no hook, no change tracking. Empty outside a setup run once ExitEngine has run.
VariableCache& EditCache();

// Reads every variable from its store. One that is missing takes its value from `fallback`.
Status LoadVariableCache(const VariableCache* fallback = nullptr);
void FreeVariableCache();
// After the variable table changed its length. New places start empty.
void FitVariableCacheToTable();
// Reads one variable from its store again.
void ReloadEditVariable(VariableIndex index);

enum class ValueSource { kEdited, kStandardDefault };

// Fills `out` from a variable, with zeros where that ends. slot::kLanguage reads as an index into the language list.
// Without an edit cache the standard defaults are read, or the store where they hold nothing; no cache is built.
Status ReadEditValue(VariableIndex index, size_t offset, MutableByteSpan out,
                     ValueSource source = ValueSource::kEdited);
// The user's edit. slot::kLanguage takes an index and is stored at once; an entry of an order rearranges that order.
Status WriteEditValue(VariableIndex index, size_t offset, ByteSpan data);
// The same, but nothing is stored and nobody is told of a change.
Status WriteSavedValue(VariableIndex index, size_t offset, ByteSpan data);

// A copy of the whole edit value; kNotFound when there is none.
Result<Buffer> GetEditVariableCopy(VariableIndex index);
// The edit value, else the stored one.
Result<Buffer> FindVariableValue(VariableIndex index);

// 0 when the variable cannot be read.
template <typename Number>
  requires std::is_integral_v<Number>
Number ReadEditNumber(VariableIndex index, size_t offset = 0) {
  Number number = 0;
  IgnoreError(ReadEditValue(index, offset, {reinterpret_cast<uint8_t*>(&number), sizeof number}));
  return number;
}

template <typename Number>
  requires std::is_integral_v<Number>
Status WriteEditNumber(VariableIndex index, size_t offset, Number number) {
  return WriteEditValue(index, offset, {reinterpret_cast<const uint8_t*>(&number), sizeof number});
}

// Whether the edit value differs from the one it started from: the one loaded, or the one it had when last marked.
bool IsEditValueChanged(VariableIndex index);
void MarkEditValueUnchanged(VariableIndex index);
// Whether the variable exists but could not be read, so that its edit value is only a stand-in.
bool IsStoredValueUnknown(VariableIndex index);

// Tells the forms how many devices the current legacy group has, after its order was replaced.
void RefreshLegacyDeviceCount();

}  // namespace zorv::engine
