// Component Name: the names that a driver gives itself and its controllers. The two versions differ only in their
// language codes ("en-US" and "eng").
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct ComponentName2Protocol {
  static constexpr Guid kGuid = "6A7A5CFF-E8D9-4F70-BADA-75AB3025CE14"_guid;

  Status(EFIAPI* GetDriverName)(ComponentName2Protocol* self, const char* language, const char16_t** name);
  Status(EFIAPI* GetControllerName)(ComponentName2Protocol* self, Handle controller, Handle child, const char* language,
                                    const char16_t** name);
  const char* supportedLanguages;
};

struct ComponentNameProtocol : ComponentName2Protocol {
  static constexpr Guid kGuid = "107A772C-D5E1-11D4-9A46-0090273FC14D"_guid;
};
static_assert(sizeof(ComponentNameProtocol) == 24);

}  // namespace zorv::efi
