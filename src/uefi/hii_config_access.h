// The HII Config Access protocol: what the driver of a form set offers to a form browser.
#pragma once

#include "uefi/ifr.h"
#include "uefi/types.h"

namespace zorv::efi {

enum class BrowserAction : size_t {
  kChanging = 0,
  kChanged = 1,
  kRetrieve = 2,
  kFormOpen = 3,
  kFormClose = 4,
  kDefaultStandard = 0x1000,
  kDefaultManufacturing = 0x1001,
};

enum class BrowserActionRequest : size_t {
  kNone = 0,
  kReset = 1,
  kSubmit = 2,
  kExit = 3,
  kFormSubmitExit = 4,
  kFormDiscardExit = 5,
  kFormApply = 6,
  kFormDiscard = 7,
};

struct HiiConfigAccessProtocol {
  static constexpr Guid kGuid = "330D4706-F2A0-4E4F-A369-B66FA8D54385"_guid;

  Status(EFIAPI* ExtractConfig)(HiiConfigAccessProtocol* self, const char16_t* request, const char16_t** progress,
                                char16_t** results);
  Status(EFIAPI* RouteConfig)(HiiConfigAccessProtocol* self, const char16_t* configuration, const char16_t** progress);
  Status(EFIAPI* Callback)(HiiConfigAccessProtocol* self, BrowserAction action, QuestionId questionId, IfrType type,
                           IfrTypeValue* value, BrowserActionRequest* actionRequest);
};
static_assert(sizeof(HiiConfigAccessProtocol) == 24);

}  // namespace zorv::efi
