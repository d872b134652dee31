#include "post/board/notifications.h"

#include "base/cpu.h"
#include "base/event.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "base/variables.h"
#include "post/menus/boot_now.h"
#include "uefi/board/boot_peers.h"
#include "uefi/text_input.h"

namespace zorv::post {
namespace {

constexpr Guid kSilentBootGuid = "B540A530-6978-4DA7-91CB-7207D764D262"_guid;
constexpr VariableName kBbsPopupCalledVariable{u"BbsPopupCalled", kSilentBootGuid};
constexpr VariableName kLastBootVariable{u"LastBoot", kSilentBootGuid};
constexpr VariableName kUpdateCountVariable{u"SetUpdateCountVar", "81C76078-BFDE-4368-9790-570914C01A65"_guid};

struct KeyboardWatch {
  Event arrival;
};

}  // namespace

void ProcessResetRequest() {
  auto* request = LocateProtocol<efi::ResetRequestProtocol>();
  if (!request || !std::exchange(request->pending, false)) return;
  Runtime().ResetSystem(efi::ResetType{request->resetType}, Status::kSuccess, 0, nullptr);
  cpu::Halt();
}

void SignalConsoleReady() {
  Event& arrival = Singleton<KeyboardWatch>().arrival;
  if (System().conIn) {
    arrival.Close();
    IgnoreError(SignalEventGroup(efi::kConsoleReadyGroup));
  } else if (!arrival) {
    arrival = Event::OnProtocol(efi::SimpleTextInputProtocol::kGuid, SignalConsoleReady).valueOr({});
  }
}

void NotifyPostKeyPoll() {
  if (auto* peer = LocateProtocol<efi::PostKeyNotifyProtocol>()) IgnoreError(peer->KeysPolled(peer, 0));
}

void NotifyOsLoaderPolicySetup() {
  if (const auto* policy = LocateProtocol<efi::OsLoaderPolicyProtocol>()) policy->SetupEntered();
}

void NotifyBootStart() {
  if (const auto* peer = LocateProtocol<efi::BootNotifyProtocol>()) peer->BootStarts();
}

void NotifyBootReturned() {
  if (const auto* peer = LocateProtocol<efi::BootNotifyProtocol>()) peer->BootReturned();
}

void MarkBbsPopupAndBoot() {
  constexpr uint32_t kCalled = 0x55AA55AA;
  IgnoreError(SetVariable(kBbsPopupCalledVariable, efi::kVariableBootService, BytesOf(kCalled)));
  BootFromBbsMenu();
}

Status DeleteLastBoot() { return DeleteVariable(kLastBootVariable); }

Status CountSettingsUpdates() {
  const uint32_t count = GetVariableAs<uint32_t>(kUpdateCountVariable).valueOr(0) + 1;
  return SetVariable(kUpdateCountVariable, efi::kVariableNvBsRt, BytesOf(count));
}

}  // namespace zorv::post
