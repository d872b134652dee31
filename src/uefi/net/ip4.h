// The IPv4 protocol and the IP4 Config protocol. Nothing here calls either: they are opened or counted.
#pragma once

#include "uefi/net/types.h"

namespace zorv::efi {

struct Ip4Protocol {
  static constexpr Guid kGuid = "41D94CD2-35B6-455A-8258-D4E51334AADD"_guid;
  static constexpr Guid kServiceGuid = "C51711E7-B4BF-404A-BFB8-0A048EF1FFE4"_guid;

  void* members[8];
};

// One for each adapter that can carry IPv4.
struct Ip4ConfigProtocol {
  static constexpr Guid kGuid = "3B95AA31-3793-434B-8667-C8070892E05E"_guid;

  Status(EFIAPI* Start)(Ip4ConfigProtocol* self, EventHandle done, EventHandle reconfigured);
  Status(EFIAPI* Stop)(Ip4ConfigProtocol* self);
  Status(EFIAPI* GetData)(Ip4ConfigProtocol* self, size_t* size, void* data);
};

}  // namespace zorv::efi
