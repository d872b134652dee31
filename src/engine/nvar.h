// Reads variable-store images in the NVAR record format, in which the firmware build keeps default values.
#pragma once

#include <optional>

#include "base/bytes.h"
#include "base/text.h"
#include "uefi/types.h"

namespace zorv::engine {

// The newest data of a variable, as a view into the image; nothing when the image does not hold it.
std::optional<ByteSpan> FindNvarVariable(ByteSpan image, TextView name, const Guid& guid);

}  // namespace zorv::engine
