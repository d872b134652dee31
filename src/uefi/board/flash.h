// The protocol of the flash driver that every firmware image carries: it checks and writes that image.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

// What callers store in FlashInfoBlock::flags before each call, and pass as its last argument.
inline constexpr uint32_t kFlashFlags = 0x40101;
inline constexpr size_t kFlashOptions = 16;
// Added to the flags by setup, before anything is booted, once its owner has agreed to write an older image than the
// running one. The driver writes no such image without it.
inline constexpr uint32_t kFlashOlderConfirmed = 0x8000'0000;

// Owned by the driver. It describes the image that was checked last, and before that the running firmware.
// Its pointers are unaligned: copy them, and bind no reference to them.
struct [[gnu::packed]] FlashInfoBlock {
  uint8_t reserved0[25];
  // Shown joined.
  const char* versionMajor;
  const char* versionMinor;
  uint8_t reserved1[8];
  const char* date;
  uint8_t reserved2[4];
  uint32_t* flags;
  // Counts down while Flash runs.
  uint32_t* remainingBytes;
  const char* model;
  // Set by a failed Flash.
  const char* errorText;
};
static_assert(offsetof(FlashInfoBlock, versionMajor) == 25 && offsetof(FlashInfoBlock, date) == 49);
static_assert(offsetof(FlashInfoBlock, flags) == 61 && offsetof(FlashInfoBlock, errorText) == 85);

struct FlashProtocol {
  static constexpr Guid kGuid = "87D4C966-0B3D-486B-8D53-E5D1C9D82E40"_guid;
  using Callback = void(EFIAPI*)();

  void* reserved;
  FlashInfoBlock* info;
  // Both return 0 for success; the high half of the result register means nothing.
  uint32_t(EFIAPI* Flash)(const void* image, Callback progress, size_t options);
  uint32_t(EFIAPI* Check)(const void* image, Callback progress, size_t options);
};
static_assert(offsetof(FlashProtocol, Check) == 24);

}  // namespace zorv::efi
