// The board's say on whether the boot password is asked for. The interface is a record, not a table of functions.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct PasswordPolicyProtocol {
  static constexpr Guid kGuid = "0302CB4F-AF05-4A16-99A9-31ADCF870890"_guid;

  // Non-zero: this boot goes without the password, unless askAnyway is 1.
  uint8_t skipPassword;
  uint8_t reserved[68];
  uint8_t askAnyway;
};
static_assert(offsetof(PasswordPolicyProtocol, askAnyway) == 69);

}  // namespace zorv::efi
