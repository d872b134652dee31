/*
 * Compares, matches and converts UTF-16 strings for the firmware, without regard to case, through
 * one static protocol object.
 */
#include "sim/core/collation.h"

#include <fnmatch.h>

#include "base/protocols.h"
#include "base/text.h"
#include "uefi/unicode_collation.h"

namespace zorv::sim {
namespace {

using Protocol = efi::UnicodeCollationProtocol;

int64_t EFIAPI StriColl(Protocol*, const char16_t* a, const char16_t* b) {
  // If b is the shorter, its 0 differs from *a and stops the loop, so neither string is read past
  // its end.
  for (; *a != 0 && AsciiUpper(*a) == AsciiUpper(*b); ++a) ++b;
  return AsciiUpper(*a) - AsciiUpper(*b);
}

efi::Boolean EFIAPI MetaiMatch(Protocol*, const char16_t* text, const char16_t* pattern) {
  // Without FNM_NOESCAPE a backslash in the pattern would quote the next character instead of
  // matching itself.
  return fnmatch(Narrow(pattern).c_str(), Narrow(text).c_str(), FNM_CASEFOLD | FNM_NOESCAPE) == 0;
}

template <char16_t (*kConvert)(char16_t)>
void EFIAPI ConvertCase(Protocol*, char16_t* text) {
  for (; *text != 0; ++text) *text = kConvert(*text);
}

}  // namespace

void InstallUnicodeCollation() {
  static Protocol protocol{StriColl, MetaiMatch, ConvertCase<AsciiLower>, ConvertCase<AsciiUpper>, nullptr,
                           nullptr,  "en"};
  IgnoreError(InstallProtocol(protocol));
}

}  // namespace zorv::sim
