// The board's notice at the end of POST ("CMOS cleared", "new processor"), which may send the user into setup.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct PostNoticeProtocol {
  static constexpr Guid kGuid = "3EBBF3E6-455B-4526-8645-AE5DF327FBCD"_guid;
  // What Show returns, in its low 32 bits, when setup is to be entered without asking.
  static constexpr uint32_t kEnterSetup = 0x88000001;

  uint8_t reserved;
  // 1 in either flag asks for the notice. A silent boot withdraws the first.
  uint8_t requested;
  uint8_t requestedAlways;
  Status(EFIAPI* Show)(uint8_t* enterSetup);
  void* unused[2];
  void(EFIAPI* Prepare)();
};
static_assert(sizeof(PostNoticeProtocol) == 40);

struct PostNoticeHostProtocol {
  static constexpr Guid kGuid = "E9B69347-0A01-43BE-99C1-85C0E146D4E0"_guid;

  Status(EFIAPI* Attach)(PostNoticeProtocol* notice);
};

}  // namespace zorv::efi
