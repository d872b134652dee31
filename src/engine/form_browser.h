// The side of the Form Browser 2 protocol that serves a driver while the engine is calling it.
#pragma once

#include "uefi/hii_form_browser.h"

namespace zorv::engine {

// Reads or changes the edit value of one of the driver's buffer stores.
Status EFIAPI BrowserCallback(efi::FormBrowser2Protocol* self, size_t* resultsSize, char16_t* results,
                              efi::Boolean retrieve, const Guid* variableGuid, const char16_t* variableName);

void ApplyBrowserActionRequest(efi::BrowserActionRequest request);

}  // namespace zorv::engine
