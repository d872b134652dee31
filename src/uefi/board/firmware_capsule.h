// The header of a firmware update file (.CAP), and the certificate that signs it.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

struct FirmwareCapsuleHeader {
  static constexpr Guid kGuid = "4A3CA68B-7723-48FB-803D-578CC1FEC44D"_guid;

  Guid guid;
  uint32_t headerSize;
  uint32_t flags;
  uint32_t totalSize;
  uint16_t imageOffset;
  uint16_t reserved;
};
static_assert(sizeof(FirmwareCapsuleHeader) == 32);

// UEFI's WIN_CERTIFICATE_UEFI_GUID with an RSA-2048/SHA-256 block. It follows the header of a signed capsule.
struct CapsuleCertificate {
  static constexpr uint16_t kRevision = 0x0200;
  static constexpr uint16_t kIdentifiedByGuid = 0x0EF1;
  static constexpr Guid kRsa2048Sha256 = "A7717414-C616-4977-9420-844712A735BF"_guid;
  static constexpr Guid kSha256 = "51AA59DE-FDF2-4EA3-BC63-875FB7842EE9"_guid;

  uint32_t length;
  uint16_t revision;
  uint16_t type;
  Guid algorithm;
  Guid hash;
  // Both most significant byte first.
  uint8_t modulus[256];
  uint8_t signature[256];
};
static_assert(sizeof(CapsuleCertificate) == 552);

}  // namespace zorv::efi
