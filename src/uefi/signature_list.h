// The format of the Secure Boot key variables: lists of signatures, back to back.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

// The vendor of "db", "dbx", "dbt" and "dbr".
inline constexpr Guid kImageSecurityDatabaseGuid = "D719B2CB-3D3A-4596-A3BC-DAD00E67656F"_guid;

inline constexpr Guid kCertSha256 = "C1C41626-504C-4092-ACA9-41F936934328"_guid;
inline constexpr Guid kCertRsa2048 = "3C5766E8-269C-4E34-AA14-ED776E85B3B6"_guid;
inline constexpr Guid kCertRsa2048Sha256 = "E2B36190-879B-4A3D-AD8D-F2E7BBA32784"_guid;
inline constexpr Guid kCertRsa2048Sha1 = "67F8444F-8743-48F1-A328-1EAAB8736080"_guid;
inline constexpr Guid kCertX509 = "A5C059A1-94E4-4AA7-87B5-AB155C2BF072"_guid;
inline constexpr Guid kCertX509Sha256 = "3BD2A492-96C0-4079-B420-FCF98EF103ED"_guid;
inline constexpr Guid kCertX509Sha384 = "7076876E-80C2-4EE6-AAD2-28B349A6865B"_guid;
inline constexpr Guid kCertX509Sha512 = "446DBF63-2502-4CDA-BCFA-2465D2B0FE9D"_guid;
inline constexpr Guid kCertExternalManagement = "452E8CED-DFFF-4B8C-AE01-5118862E682C"_guid;

// Each signature that follows starts with the GUID of its owner.
struct SignatureListHeader {
  Guid type;
  uint32_t listSize;  // With this header.
  uint32_t extraHeaderSize;
  uint32_t signatureSize;
};
static_assert(sizeof(SignatureListHeader) == 28);

}  // namespace zorv::efi
