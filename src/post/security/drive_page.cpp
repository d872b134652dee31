#include "post/security/drive_page.h"

#include "base/byte_reader.h"
#include "base/singleton.h"
#include "engine/board_variables.h"
#include "engine/forms/records.h"
#include "engine/variables/cache.h"
#include "post/security/drive_list.h"

namespace zorv::post {
namespace {

constexpr engine::VariableIndex kSlot = engine::slot::kHddSecurity;

struct DriveSelection {
  size_t index = 0;
};

size_t& Selected() { return Singleton<DriveSelection>().index; }

DrivePassword KindOf(const engine::ControlRecord& control) {
  return control.offset == offsetof(HddSecurityVariable, userPassword) ? DrivePassword::kUser : DrivePassword::kMaster;
}

HddSecurityVariable FillHddSecurityStatus() {
  constexpr size_t kOffersMasterPassword = 21;
  HddSecurityVariable page{};
  page.driveCount = static_cast<uint16_t>(BuildHddSecurityDeviceList().size());
  const HddRecord* drive = GetHddSecurityDevice(Selected());
  if (!drive) return page;

  const uint16_t status = ReadSecurityStatus(*drive);
  const uint32_t extended = ReadExtendedStatus(*drive);
  page.supported = (status & efi::kSecuritySupported) != 0;
  page.enabled = (status & efi::kSecurityEnabled) != 0;
  page.locked = (status & efi::kSecurityLocked) != 0;
  page.frozen = (status & efi::kSecurityFrozen) != 0;
  page.userPasswordUsable = (extended & efi::kUserPasswordUsable) != 0;
  page.masterPasswordUsable = (extended & efi::kMasterPasswordUsable) != 0;
  page.cannotSetPassword = page.locked || WasUnlockedWithMaster(*drive) || !page.userPasswordUsable;
  page.showsMasterItem = page.masterPasswordUsable &&
                         GetVariableByte(engine::kBoardItemControlVariable, kOffersMasterPassword).valueOr(0) == 1;
  return page;
}

void Store(const HddSecurityVariable& page) {
  IgnoreError(SetVariable(kHddSecurityVariable, efi::kVariableBootService, BytesOf(page)));
}

}  // namespace

void PublishDriveCount(size_t count) {
  HddSecurityVariable page{};
  page.driveCount = static_cast<uint16_t>(count);
  Store(page);
}

efi::StringId SelectHddSecurityDevice(size_t index) {
  Selected() = index;
  Store(FillHddSecurityStatus());
  const HddRecord* drive = GetHddSecurityDevice(index);
  return drive ? drive->displayName : 0;
}

void OpenHddSecurityPage(size_t index) {
  Selected() = index;
  RefreshHddSecurityVariable();
}

void RefreshHddSecurityVariable() { IgnoreError(engine::WriteEditValue(kSlot, 0, BytesOf(FillHddSecurityStatus()))); }

Status VerifyHddPasswordFromControl(const engine::ControlRecord& control, std::optional<TextView> password) {
  const Result<HddSecurityVariable> page = ReadAt<HddSecurityVariable>(engine::EditCache()[kSlot]);
  HddRecord* drive = GetHddSecurityDevice(Selected());
  if (!page || !drive) return Status::kNotFound;
  const DrivePassword kind = KindOf(control);
  if (!page->enabled || (kind == DrivePassword::kMaster && !page->masterPasswordUsable)) return Status::kUnsupported;
  return password && IsError(UnlockHdd(*password, *drive, kind)) ? Status::kUnsupported : Status::kSuccess;
}

Status SetHddPasswordFromControl(const engine::ControlRecord& control, TextView password) {
  if (control.variable != kSlot) return Status::kUnsupported;
  return SetHddPassword(Selected(), password, KindOf(control));
}

}  // namespace zorv::post
