#include "post/flow/notice.h"

#include <array>

#include "base/protocols.h"
#include "engine/board_variables.h"
#include "engine/state.h"
#include "post/post_state.h"
#include "post/screen/bgrt.h"
#include "textui/screen.h"
#include "uefi/board/post_notice.h"

namespace zorv::post {
namespace {

constexpr VariableName kCmosFailFlagVariable{u"CMOSfailflag", "C89DC9C7-5105-472C-A743-B1621E142B41"_guid};

// The bytes of "Setup" by which the board asks for its notice even in a silent boot.
struct SilentBootSettings {
  std::array<uint8_t, 452> bytes;

  bool preparesNotice() const { return bytes[4] != 0 && bytes[5] != 2; }
  bool demandsNotice() const { return bytes[363] == 1 && bytes[362] == 11; }
};

void AcknowledgeCmosFailure() {
  constexpr size_t kNoticePending = 1;
  auto flags = GetVariableAs<std::array<uint8_t, 2>>(kCmosFailFlagVariable).valueOr({});
  if (flags[kNoticePending] != 1) return;
  flags[kNoticePending] = 0;
  IgnoreError(SetVariable(kCmosFailFlagVariable, efi::kVariableNvBsRt, flags));
}

void Show(const efi::PostNoticeProtocol& notice) {
  textui::ClearGraphicsScreen();
  InvalidateBgrt();
  uint8_t answer = 0;
  const Status status = notice.Show(&answer);
  if (static_cast<uint32_t>(status) == efi::PostNoticeProtocol::kEnterSetup || answer == 1) {
    engine::State().enterSetupRequested = true;
    ClearBootRequest();
  }
  AcknowledgeCmosFailure();
}

}  // namespace

void ShowPostNotice() {
  auto* notice = LocateProtocol<efi::PostNoticeProtocol>();
  if (!notice) return;
  const bool silent = ReadBootFlow() == BootFlow::kSilent;
  const auto settings =
      silent ? GetVariableAs<SilentBootSettings>(engine::kSetupVariable).valueOr({}) : SilentBootSettings{};
  if (!silent || settings.preparesNotice()) notice->Prepare();
  if (silent) notice->requested = 0;

  const auto* host = LocateProtocol<efi::PostNoticeHostProtocol>();
  if (!host || host->Attach(notice) != Status::kSuccess) return;
  if (notice->requested == 1 || notice->requestedAlways == 1 || settings.demandsNotice()) Show(*notice);
}

}  // namespace zorv::post
