// Reads and writes engine variables where they are kept: in UEFI variables or in their drivers' stores.
#pragma once

#include "base/bytes.h"
#include "base/memory.h"
#include "base/result.h"
#include "engine/ids.h"

namespace zorv::engine {

struct VariableRecord;

// Whether it is a UEFI variable, and so not reached through configuration strings.
bool IsVariableInEfiStore(VariableIndex index, const VariableRecord& record);

// kNotFound when the variable does not exist.
Result<Buffer> ReadEngineVariable(VariableIndex index);

// What the cache starts from. A variable that exists but cannot be read stands as zeros, as many as its form says it
// holds; it is empty when that size is not known. A driver's store that its forms declare exists, whatever the driver
// answers. kNotFound when the variable does not exist.
struct StoredValue {
  Buffer bytes;
  bool unreadable = false;
};
Result<StoredValue> ReadStoredValue(VariableIndex index);

// Writes a whole value and leaves the edit value alone.
Status StoreEngineVariable(VariableIndex index, ByteSpan value);
// Writes a whole value, then reloads the edit value from the store.
Status WriteEngineVariable(VariableIndex index, ByteSpan value);

}  // namespace zorv::engine
