// The Unicode Collation protocol. Both of its versions have the same members.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct UnicodeCollationProtocol {
  static constexpr Guid kGuid = "A4C751FC-23AE-4C3E-92E9-4964CF63F349"_guid;
  static constexpr Guid kVersion1Guid = "1D85CD7F-F43D-11D2-9A0C-0090273FC14D"_guid;

  int64_t(EFIAPI* StriColl)(UnicodeCollationProtocol* self, const char16_t* a, const char16_t* b);
  Boolean(EFIAPI* MetaiMatch)(UnicodeCollationProtocol* self, const char16_t* text, const char16_t* pattern);
  void(EFIAPI* StrLwr)(UnicodeCollationProtocol* self, char16_t* text);
  void(EFIAPI* StrUpr)(UnicodeCollationProtocol* self, char16_t* text);
  void* FatToStr;
  void* StrToFat;
  const char* supportedLanguages;
};

}  // namespace zorv::efi
