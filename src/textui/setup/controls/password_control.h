// A password question: selecting it asks for the current password, a new one and a confirmation.
#pragma once

#include "base/secret.h"
#include "textui/setup/controls/setup_control.h"

namespace zorv::textui {

class PasswordControl : public SetupControl {
 public:
  using SetupControl::SetupControl;

  Status OnTick() override { return Status::kUnsupported; }

 private:
  Status OnInput(Action& action) override;

  bool isDrivePassword() const { return record().variable == engine::slot::kHddSecurity; }
  // Each of these fails when the change is to end, and has then told the user why.
  Status ChangePassword();
  Result<Secret> Ask(efi::StringId prompt) const;
  Result<Secret> AskForNewPassword(bool hasPassword) const;
  Status StoreDrivePassword(TextView password) const;
  Status Refuse(efi::StringId message) const;
};

}  // namespace zorv::textui
