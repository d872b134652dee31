// The status-code runtime protocol, through which progress, errors and debug texts reach the platform's log.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

inline constexpr uint32_t kProgressCode = 1;
inline constexpr uint32_t kErrorCode = 2;
inline constexpr uint32_t kDebugCode = 3;
inline constexpr uint32_t kStatusCodeTypeMask = 0xFF;
inline constexpr uint32_t kErrorMinor = 0x40000000;
inline constexpr uint32_t kErrorMajor = 0x80000000;

struct StatusCodeData {
  uint16_t headerSize;
  uint16_t size;
  Guid type;
};
static_assert(sizeof(StatusCodeData) == 20);

// Extended data that points to a text.
struct StatusCodeString {
  static constexpr Guid kType = "92D11080-496F-4D95-BE7E-037488382B0A"_guid;
  static constexpr uint32_t kAscii = 0;

  StatusCodeData header;
  uint32_t stringType;
  const char* text;
  uint64_t reserved;
};
static_assert(sizeof(StatusCodeString) == 40);

struct StatusCodeProtocol {
  static constexpr Guid kGuid = "D2B2B828-0826-48A7-B3DF-983C006024F0"_guid;

  Status(EFIAPI* ReportStatusCode)(uint32_t type, uint32_t value, uint32_t instance, const Guid* caller,
                                   const StatusCodeData* data);
};

}  // namespace zorv::efi
