// Version records of the board's firmware, by item number.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct BoardVersionProtocol {
  static constexpr Guid kGuid = "17843A87-5EC9-4AD4-BE5E-E9EEEA706525"_guid;
  // The record of the sign-on line: "major.minor.build.year", as in "2.17.1246.2019".
  static constexpr uint32_t kSignOnItem = 18;

  // The record is ASCII with a terminator and stays the board's.
  Status(EFIAPI* GetItem)(uint32_t item, const char** record);
};

}  // namespace zorv::efi
