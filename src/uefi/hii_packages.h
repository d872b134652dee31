// The layout of HII package lists, the containers in which drivers publish their forms and strings.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

enum class HiiPackageType : uint8_t {
  kAll = 0x00,
  kGuid = 0x01,
  kForms = 0x02,
  kStrings = 0x04,
  kFonts = 0x05,
  kImages = 0x06,
  kSimpleFonts = 0x07,
  kDevicePath = 0x08,
  kEnd = 0xDF,
};

// Packages follow each other without padding, so a header inside a list is usually unaligned.
struct [[gnu::packed]] HiiPackageHeader {
  uint32_t lengthAndType;

  constexpr uint32_t length() const { return lengthAndType & 0xFFFFFF; }  // Includes this header.
  constexpr HiiPackageType type() const { return static_cast<HiiPackageType>(lengthAndType >> 24); }
};
static_assert(sizeof(HiiPackageHeader) == 4);

struct HiiPackageListHeader {
  Guid guid;
  uint32_t length;  // Includes this header and the closing kEnd package.
};
static_assert(sizeof(HiiPackageListHeader) == 20);

// The blocks of a strings package that our packages use.
enum class HiiStringBlock : uint8_t {
  kEnd = 0x00,
  kUcs2 = 0x14,
  kSkip2 = 0x21,
  kSkip1 = 0x22,
};

// Installed by the image loader on an image that has a PE resource of type "HII". The interface is the list itself.
struct HiiPackageListProtocol {
  static constexpr Guid kGuid = "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;

  HiiPackageListHeader header;
};

}  // namespace zorv::efi
