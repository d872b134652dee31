// A FORMS package as a whole: what form set it holds, and whether it is safe to parse.
#pragma once

#include "base/result.h"
#include "engine/forms/records.h"

namespace zorv::engine {

// The FORM_SET at the start of a package; null when the package holds something else.
Opcode FormSetOpcode(ByteSpan package);

GuidRecord ReadFormSetClass(Opcode formSet);
// Whether the opcode gives a form set's class (efi::kIfrExtendClass) or subclass (efi::kIfrExtendSubclass).
bool IsClassExtension(Opcode op, uint8_t extension);

// kInvalidParameter when an opcode is cut short, a scope is not closed or a store's name is too long.
Status ValidateFormSet(Opcode formSet);

}  // namespace zorv::engine
