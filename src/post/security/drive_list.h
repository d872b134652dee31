// The drives that can be locked with a password, and the commands that unlock them and change their passwords.
#pragma once

#include <span>

#include "base/result.h"
#include "base/text.h"
#include "uefi/board/storage_security.h"

namespace zorv::post {

using HddRecord = efi::HddSecurityDeviceRecord;

enum class DrivePassword { kUser, kMaster };

// Brings the list up to date. A drive that was on it keeps its record, but not that record's address.
std::span<HddRecord> BuildHddSecurityDeviceList();
// Null past the end.
HddRecord* GetHddSecurityDevice(size_t index);

// efi::kSecurityLocked and the like, and efi::kMasterPasswordUsable and the like; 0 when the drive does not answer.
uint16_t ReadSecurityStatus(const HddRecord& drive);
uint32_t ReadExtendedStatus(const HddRecord& drive);
bool WasUnlockedWithMaster(const HddRecord& drive);

// Drives hold passwords in upper case. kAccessDenied for a wrong one.
Status UnlockHdd(TextView password, HddRecord& drive, DrivePassword kind);
// An empty password removes the one with which the drive was last unlocked.
Status SetHddPassword(size_t index, TextView password, DrivePassword kind);

// The drives' last step before a boot. Once it has been taken, POST asks for no more passwords. Wipes the
// passwords in the records, since whatever boots can read our memory.
void QueryHddSecurityDevices();
bool AreDrivesReadyToBoot();

}  // namespace zorv::post
