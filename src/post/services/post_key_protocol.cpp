/*
 * Publishes a table through which other modules follow and steer the wait for POST keys, and looks
 * up the board's password policy on the same occasion.
 */
#include "post/services/post_key_protocol.h"

#include "base/protocols.h"
#include "engine/hooks.h"
#include "engine/state.h"
#include "post/flow/post_keys.h"
#include "post/security/drive_list.h"
#include "uefi/board/password_policy.h"
#include "uefi/board/post_key.h"

namespace zorv::post {
namespace {
namespace member {

Status EFIAPI GetPostKeyState(efi::Boolean* enterSetup, uint32_t* bootRequest) {
  if (!enterSetup || !bootRequest) return Status::kInvalidParameter;
  // Run first, so that a key still waiting is part of the answer. Both outputs are filled even
  // when the status is kNotReady.
  engine::Hooks().postKeyCheck();
  *enterSetup = engine::State().enterSetupRequested;
  *bootRequest = ToUnderlying(Post().bootRequest);
  return IsPostDecided() ? Status::kSuccess : Status::kNotReady;
}

// Without post:: the name would find this member and call itself.
void EFIAPI StopPostKeyTimer() { post::StopPostKeyTimer(); }

void EFIAPI QueryHddSecurityDevices() { post::QueryHddSecurityDevices(); }

}  // namespace member
}  // namespace

Status InstallPostKeyProtocol() {
  static constinit efi::PostKeyProtocol table{member::GetPostKeyState, member::StopPostKeyTimer,
                                              member::QueryHddSecurityDevices};
  const Status status = InstallProtocol(table).status();
  // Null where there is no policy, which CheckUserPasswordAtPost takes as no waiver.
  Post().passwordPolicy = LocateProtocol<efi::PasswordPolicyProtocol>();
  return status;
}

}  // namespace zorv::post
