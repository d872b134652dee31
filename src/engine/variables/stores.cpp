#include "engine/variables/stores.h"

#include "base/variables.h"
#include "engine/forms/database.h"
#include "engine/hii/variable_stores.h"
#include "engine/variables/cache.h"
#include "uefi/runtime_services.h"

namespace zorv::engine {
namespace {

uint32_t AttributesOf(const VariableRecord& record) {
  return record.attributes != 0 ? record.attributes : efi::kVariableNvBsRt;
}

}  // namespace

bool IsVariableInEfiStore(VariableIndex index, const VariableRecord& record) {
  static constexpr std::pair<VariableIndex, VariableIndex> kDirectSlots[] = {{1, 15}, {22, 25}, {47, 54}};
  for (const auto& [first, last] : kDirectSlots) {
    if (index >= first && index <= last) return true;
  }
  return record.kind == StoreKind::kEfiVariable;
}

Result<Buffer> ReadEngineVariable(VariableIndex index) {
  if (!Database().FindVariable(index)) return Status::kInvalidParameter;
  const VariableRecord record = Database().variables[index];
  if (record.cacheOnly) return GetEditVariableCopy(index);
  if (!IsVariableInEfiStore(index, record)) {
    if (!record.handle || record.size == 0) return Status::kNotFound;
    return ExtractQuestionValue(record, index, 0, record.size);
  }
  if (record.name.empty()) return Status::kNotFound;
  uint32_t attributes = AttributesOf(record);
  Buffer value = TRY(GetVariableAlloc({record.name.c_str(), record.guid}, &attributes));
  Database().variables[index].storedAttributes = attributes;
  return value;
}

Result<StoredValue> ReadStoredValue(VariableIndex index) {
  Result<Buffer> read = ReadEngineVariable(index);
  if (read) return StoredValue{.bytes = *std::move(read)};
  const VariableRecord* record = Database().FindVariable(index);
  if (!record || record->cacheOnly) return read.status();
  const bool declaredByDriver = !IsVariableInEfiStore(index, *record) && record->handle && record->size != 0;
  if (read.status() == Status::kNotFound && !declaredByDriver) return Status::kNotFound;
  return StoredValue{.bytes = TRY(Buffer::Allocate(record->size)), .unreadable = true};
}

Status StoreEngineVariable(VariableIndex index, ByteSpan value) {
  if (!Database().FindVariable(index) || value.empty()) return Status::kInvalidParameter;
  const VariableRecord record = Database().variables[index];
  if (record.neverWritten) return Status::kSuccess;
  if (!IsVariableInEfiStore(index, record)) return RouteQuestionValue(record, value);
  const VariableName name{record.name.c_str(), record.guid};
  const uint32_t own = AttributesOf(record), stored = record.storedAttributes.value_or(own);
  // The passwords must hold at the next start, and not stay where the operating system may change them: whoever made
  // the variable last, it is made again with the engine's own attributes.
  if (index != slot::kPasswords || stored == own) return SetVariable(name, stored, value);
  if (const Status deleted = DeleteVariable(name); IsError(deleted) && deleted != Status::kNotFound) return deleted;
  TRY(SetVariable(name, own, value));
  Database().variables[index].storedAttributes = own;
  return Status::kSuccess;
}

Status WriteEngineVariable(VariableIndex index, ByteSpan value) {
  TRY(StoreEngineVariable(index, value));
  ReloadEditVariable(index);
  return Status::kSuccess;
}

}  // namespace zorv::engine
