// The Form Browser 2 protocol: shows other drivers' forms, and gives their callbacks the values being edited.
#pragma once

#include "uefi/hii_config_access.h"
#include "uefi/types.h"

namespace zorv::efi {

struct ScreenDescriptor {
  size_t leftColumn;
  size_t rightColumn;
  size_t topRow;
  size_t bottomRow;
};

struct FormBrowser2Protocol {
  static constexpr Guid kGuid = "B9D4C360-BCFB-4F9B-9298-53C136982258"_guid;

  Status(EFIAPI* SendForm)(FormBrowser2Protocol* self, const HiiHandle* handles, size_t handleCount,
                           const Guid* formSetGuid, FormId formId, const ScreenDescriptor* screen,
                           BrowserActionRequest* actionRequest);
  Status(EFIAPI* BrowserCallback)(FormBrowser2Protocol* self, size_t* resultsSize, char16_t* results, Boolean retrieve,
                                  const Guid* variableGuid, const char16_t* variableName);
};
static_assert(sizeof(FormBrowser2Protocol) == 16);

}  // namespace zorv::efi
