// What the drive-password page of setup shows and does. It is about one drive at a time: the selected one.
#pragma once

#include "base/text.h"
#include "base/variables.h"
#include "uefi/board/storage_security.h"

namespace zorv::engine {
struct ControlRecord;
}

namespace zorv::post {

inline constexpr VariableName kHddSecurityVariable{u"IDESecDev", "3DD0DE67-02D7-4129-914A-9F377CC34B0D"_guid};

// All but the count are flags for the form's conditions.
struct HddSecurityVariable {
  uint16_t driveCount;
  uint16_t supported;
  uint16_t enabled;
  uint16_t locked;
  uint16_t frozen;
  uint16_t userPasswordUsable;
  uint16_t masterPasswordUsable;
  uint16_t cannotSetPassword;
  uint16_t showsMasterItem;
  // These only give the two questions an offset. No password is ever put here.
  char16_t userPassword[efi::kDrivePasswordLength];
  char16_t masterPassword[efi::kDrivePasswordLength];
};
static_assert(sizeof(HddSecurityVariable) == 146);

// Resets the variable to nothing but the count.
void PublishDriveCount(size_t count);

// Selects a drive and puts its state into the stored variable. Returns its name as a string of the engine, or 0.
efi::StringId SelectHddSecurityDevice(size_t index);
// Selects a drive and puts its state into the edit copy, for the page that is about to be shown.
void OpenHddSecurityPage(size_t index);
// The same for the drive that is selected already.
void RefreshHddSecurityVariable();

// For a password question of that variable. Without a password: success when the drive has one that must be given
// first. With one: success when the drive accepts it. kUnsupported otherwise.
Status VerifyHddPasswordFromControl(const engine::ControlRecord& control, std::optional<TextView> password = {});
// An empty password removes it. kUnsupported only for a question of another variable; any other error is the drive's
// refusal, which the user must be told of.
Status SetHddPasswordFromControl(const engine::ControlRecord& control, TextView password);

}  // namespace zorv::post
