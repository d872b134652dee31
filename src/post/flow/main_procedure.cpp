#include "post/flow/main_procedure.h"

#include "base/cpu.h"
#include "base/event.h"
#include "base/protocols.h"
#include "base/scoped_value.h"
#include "engine/hii/strings.h"
#include "engine/hooks.h"
#include "engine/lifecycle.h"
#include "engine/variables/stores.h"
#include "post/boot/legacy_order.h"
#include "post/console.h"
#include "post/flow/boot_flow.h"
#include "post/flow/post_wait.h"
#include "post/launch/launch.h"
#include "post/security/drive_list.h"
#include "post/security/passwords.h"
#include "strings/post.h"
#include "textui/keys.h"
#include "uefi/text_input.h"
#include "uefi/text_output.h"

namespace zorv::post {
namespace {

using engine::Hooks;
using engine::PostStatus;
using engine::State;

constexpr VariableName kBootNextVariable{u"BootNext", efi::kGlobalVariableGuid};
constexpr Guid kAfterSetupEvent = "03CCB061-CDA8-4C45-9609-ECDBCFD9E239"_guid;
constexpr Guid kAfterFirstBootOptionEvent = "C48D651C-9D0E-4CE7-AD39-EDD1AB836B30"_guid;

bool MayEnterSetup() { return State().accessLevel != engine::AccessLevel::kUser; }

bool IsSilentBoot() { return Post().bootRequest == BootFlow::kSilent; }

// kUnsupported when setup is not entered.
Status RunSetupIf(bool wanted) {
  State().enterSetupRequested = wanted && MayEnterSetup();
  if (!State().enterSetupRequested || !Post().runGraphicalSetup) return Status::kUnsupported;
  if (State().postStatus != PostStatus::kBootMenu) State().postStatus = PostStatus::kEnteringSetup;
  const ScopedValue messages{Post().messagesEnabled, false};
  const ScopedValue active{State().graphicalSetupActive, true};
  ResetConsoleInput();
  const Status status = Post().runGraphicalSetup();
  EfiLibNamedEventSignal(kAfterSetupEvent);
  return status;
}

// On the very first boot nothing has created it yet.
void EnsurePasswordVariable() {
  if (engine::ReadEngineVariable(engine::slot::kPasswords).valueOr({}).size() >= sizeof(PasswordVariable)) return;
  IgnoreError(engine::PrepareSetupData());
  engine::ExitEngine();
}

std::optional<uint16_t> ReadBootNext() {
  uint16_t number = 0;
  if (GetVariable(kBootNextVariable, MutableBytesOf(number)).valueOr(0) != sizeof number) return std::nullopt;
  return number;
}

// The stored order has the inactive options last.
Order ActiveBootOrder() {
  Order order = BootOptions().StoredOrder();
  const auto isActive = [](uint16_t number) { return FindBootOption(number) && FindBootOption(number)->active(); };
  order.erase(std::find_if_not(order.begin(), order.end(), isActive), order.end());
  return order;
}

bool IsBootable(uint16_t number) {
  const BootOptionRecord* option = FindBootOption(number);
  if (!option || !option->active()) return false;
  if (!option->legacy()) return true;
  const Order devices = StoredLegacyGroup(*option).valueOr({}).entries;
  return !devices.empty() && LegacyDevOrderGroup::IsEnabled(devices.front());
}

// Lets the key check look at what has been typed since it last did.
bool KeysAskForSetup() {
  cpu::Pause();
  Hooks().postKeyCheck();
  return State().enterSetupRequested;
}

// Keys typed before the message, or in the moment after it, before anybody could have read it, do not answer it: a
// round can be over while a hand still repeats the key that started it. Nor does a key that the key check leaves
// waiting (it reads nothing while a request is pending), which would answer every later wait at once, so that the board
// would try its options over and over without anybody pressing anything.
bool WaitForKeyAfterSaying(efi::StringId message) {
  constexpr Duration kReadingTime = 2s;
  if (efi::SimpleTextOutputProtocol* console = System().conOut) {
    IgnoreError(console->OutputString(console, (engine::EngineText(message) + u"\r\n").c_str()));
  }
  Stall(kReadingTime);
  textui::DiscardWaitingKeys();
  size_t index = 0;
  if (System().conIn) IgnoreError(Boot().WaitForEvent(1, &System().conIn->WaitForKey, &index));
  const bool setupWanted = KeysAskForSetup();
  textui::DiscardWaitingKeys();
  return setupWanted;
}

// Boots, and runs setup whenever nothing boots.
class BootLoop {
 public:
  // Returns only from a silent boot.
  Status Run() {
    for (bool enterSetup = State().enterSetupRequested; !silentResult_; enterSetup = true) {
      const bool setupShown = !IsError(RunSetupIf(enterSetup));
      const bool staying = Post().stayInSetup && MayEnterSetup();
      // Setup is where an administrator waits after a round that started nothing. Where it cannot show, a key takes
      // its place, or the board would go round without end, whatever was pressed before.
      if (enterSetup && !setupShown && MayEnterSetup() && (std::exchange(waitOwed_, false) || staying)) {
        WaitForKeyAfterSaying(str::kNoOptionToBoot);
      }
      if (!staying) BootEverything();
      cpu::Pause();
    }
    return *silentResult_;
  }

 private:
  enum class Ending { kExhausted, kInterrupted };

  void BootEverything() {
    EnsurePasswordVariable();
    anyStarted_ = false;
    State().postStatus = PostStatus::kBooting;
    Hooks().proceedToBoot();

    if (const std::optional<uint16_t> next = ReadBootNext()) {
      // The platform will boot it, once it has done its POST in full.
      if (IsSilentBoot()) {
        silentResult_ = Status::kUnsupported;
        return;
      }
      IgnoreError(DeleteVariable(kBootNextVariable));
      anyStarted_ = !IsError(BootOption(*next));
    }

    const Order order = ActiveBootOrder();
    const Ending ending = order.empty() ? WaitForAnOption() : BootInOrder(order);
    if (ending != Ending::kExhausted) return;
    if (MayEnterSetup()) {
      waitOwed_ = !anyStarted_;
      return;
    }
    LetLegacyBiosTry();
    // Setup is closed to this user, so a round that started nothing would be tried again at once, and again.
    if (anyStarted_) return;
    WaitForKeyAfterSaying(str::kNoOptionToBoot);
  }

  static Ending WaitForAnOption() {
    for (AfterFailure next = ApplyBootFlowAfterBootFailure(); next == AfterFailure::kRetry;) {
      if (WaitForKeyAfterSaying(str::kNoOptionToBoot)) return Ending::kInterrupted;
      next = ApplyBootFlowAfterBootFailure();
      Post().bootRequest = BootFlow::kNormal;
    }
    return Ending::kExhausted;
  }

  Ending BootInOrder(const Order& order) {
    for (;;) {
      bool startedThisRound = false;
      for (std::span<const uint16_t> left = order; !left.empty(); left = left.subspan(1)) {
        if (!IsBootable(left.front())) continue;
        const Status status = BootOption(left.front(), left);
        startedThisRound |= !IsError(status);
        if (!std::exchange(anOptionReturned_, true)) EfiLibNamedEventSignal(kAfterFirstBootOptionEvent);
        if (IsSilentBoot()) {
          silentResult_ = status;
          return Ending::kInterrupted;
        }
      }
      anyStarted_ |= startedThisRound;
      if (ApplyBootFlowAfterBootFailure() != AfterFailure::kRetry) return Ending::kExhausted;
      // A round that started nothing would start nothing the next time either.
      const bool setupWanted = startedThisRound ? KeysAskForSetup() : WaitForKeyAfterSaying(str::kNoOptionToBoot);
      if (setupWanted) return Ending::kInterrupted;
    }
  }

  static void LetLegacyBiosTry() {
    auto* bios = LocateProtocol<efi::LegacyBiosProtocol>();
    if (!bios) return;
    QueryHddSecurityDevices();
    IgnoreError(bios->LegacyBoot(bios, nullptr, 0, nullptr));
  }

  bool anOptionReturned_ = false;
  bool anyStarted_ = false;
  // The last round ended with nothing started and nobody asked.
  bool waitOwed_ = false;
  std::optional<Status> silentResult_;
};

}  // namespace

Status EFIAPI EnterSetupOrBoot() {
  const ScopedValue depth{State().mainProcedureDepth, State().mainProcedureDepth + 1};
  if (State().mainProcedureDepth > 1) return RunSetupIf(true);

  Status status = FinishPost();
  if (!IsError(status)) status = BootLoop{}.Run();
  ClearBootRequest();
  return status;
}

}  // namespace zorv::post
