// Reading and writing the variables that live in the stores of form-set drivers.
#pragma once

#include "base/bytes.h"
#include "base/memory.h"
#include "base/result.h"
#include "base/text.h"
#include "uefi/types.h"

namespace zorv::engine {

struct VariableRecord;

// The configuration header that addresses the record's store.
Result<Text> GetConfigHeader(const VariableRecord& record);

// Reads exactly `width` bytes. `index` is the record's place in the variable table: the variable that the driver
// reaches when it calls BrowserCallback without a GUID.
Result<Buffer> ExtractQuestionValue(const VariableRecord& record, size_t index, size_t offset, size_t width);
// Writes a whole value.
Status RouteQuestionValue(const VariableRecord& record, ByteSpan value);

// Replaces the form browser's edit copy of a variable, through its BrowserCallback.
Status AccessBrowserData(ByteSpan value, const Guid& guid, TextView name);

}  // namespace zorv::engine
