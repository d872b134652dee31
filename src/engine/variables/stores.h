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
// Writes a whole value and leaves the edit value alone.
Status StoreEngineVariable(VariableIndex index, ByteSpan value);
// Writes a whole value, then reloads the edit value from the store.
Status WriteEngineVariable(VariableIndex index, ByteSpan value);

}  // namespace zorv::engine
