// The syntax of HII configuration strings: "GUID=...&NAME=...&PATH=...&OFFSET=0&WIDTH=2&VALUE=12AB".
#pragma once

#include "base/bytes.h"
#include "base/memory.h"
#include "base/result.h"
#include "base/text.h"
#include "uefi/types.h"

namespace zorv::engine {

// A little-endian number as upper-case digits: the last byte comes first.
Text BufToHexString(ByteSpan bytes);
// Bytes as lower-case digits, in memory order.
Text BufferToHexString(ByteSpan bytes);
// Four lower-case digits for each character.
Text UnicodeToConfigString(TextView text);
// The value of a name/value store: a number when it has at most 8 bytes, else a text.
Text ValueToConfigHexString(ByteSpan value);

// Both read the digits at the start of `text` into all of `value`, zero-extended or cut to fit.
void HexStringToBuf(TextView text, MutableByteSpan value);
void ConfigStringToUnicode(TextView text, MutableByteSpan value);

// "GUID=...&NAME=...&PATH=...", with the device path of `driver`.
Result<Text> BuildConfigHeader(const Guid& guid, TextView name, Handle driver);
void AppendOffsetWidth(Text& request, size_t offset, size_t width);

// Both give exactly `width` bytes from a driver's response; kNotFound unless it has the keys of its kind of store.
Result<Buffer> ParseConfigValue(TextView response, size_t width);
Result<Buffer> ParseNameValueValue(TextView response, TextView name, size_t width);

// Stores each "OFFSET=...&WIDTH=...&VALUE=..." of `blocks` at its offset in `variable`. kInvalidParameter, with
// nothing stored, when one is malformed or reaches past the end.
Status ApplyConfigBlocks(TextView blocks, MutableByteSpan variable);

}  // namespace zorv::engine
