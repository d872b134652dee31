#include "post/flow/post_wait.h"

#include "base/cpu.h"
#include "base/event.h"
#include "engine/board_variables.h"
#include "engine/hii/languages.h"
#include "engine/hooks.h"
#include "engine/variables/cache.h"
#include "engine/variables/stores.h"
#include "post/boot/boot_options.h"
#include "post/flow/notice.h"
#include "post/flow/post_keys.h"
#include "post/screen/post_screen.h"
#include "post/screen/version.h"
#include "post/security/passwords.h"
#include "textui/sign_on.h"

namespace zorv::post {
namespace {

using engine::Hooks;
using engine::State;

constexpr Guid kBeforeNoticeEvent = "FEF8E123-4A35-404C-9495-DCCE763711EF"_guid;
constexpr Guid kBeforeWaitEvent = "1CBFC9B6-7F1E-4E9E-801F-FBCE4D92A76D"_guid;
constexpr Guid kAfterWaitEvent = "CAD40D6E-C871-4398-910D-2D74EE94711A"_guid;

// Nothing stands for no limit.
using Timeout = std::optional<Duration>;

Timeout ReadPostTimeout() {
  constexpr uint16_t kDefaultSeconds = 10;
  constexpr uint16_t kUnlimited = 0xFFFF;
  constexpr uint16_t kMaxSeconds = 6553;
  constexpr Duration kLongest = 0xFFFE * 100ms;

  const Result<Buffer> stored = engine::ReadEngineVariable(engine::slot::kPostTimeout);
  if (stored.status() == Status::kNotFound)
    IgnoreError(engine::WriteEngineVariable(engine::slot::kPostTimeout, BytesOf(kDefaultSeconds)));
  const uint64_t seconds = stored ? LoadNumber(Clip(stored->span(), 0, sizeof(uint16_t))) : kDefaultSeconds;
  if (seconds == kUnlimited) return std::nullopt;
  return seconds >= kMaxSeconds ? kLongest : std::chrono::seconds(seconds);
}

// A silent boot has no wait, so a key that is still in the keyboard controller gets a second to come through.
void CatchKeyBeforeSilentBoot() {
  constexpr uint16_t kKeyboardStatusPort = 0x64;
  constexpr uint8_t kByteWaiting = 0x01;
  constexpr uint16_t kPostCodePort = 0x80;
  if (State().enterSetupRequested || ReadBootFlow() != BootFlow::kSilent) return;
  if (!(cpu::In8(kKeyboardStatusPort) & kByteWaiting)) return;

  const Result<Event> poll = Event::Every(100ms, [] { Hooks().postKeyCheck(); });
  cpu::Out8(kPostCodePort, cpu::In8(kKeyboardStatusPort));
  Stall(1s);
  Hooks().postKeyCheck();
}

void Prepare() {
  if (GetVariableAs<uint8_t>(engine::kEnterQxUpdateVariable).valueOr(0) == 1)
    Post().bootRequest = BootFlow::kFlashUpdate;
  Hooks().enterSetupOrBoot();
  if (!State().postScreenReady) InitPostScreen();
  if (engine::EditCache().empty()) IgnoreError(engine::LoadVariableCache());
  StopPostKeyTimer();
  CatchKeyBeforeSilentBoot();

  DropToApplicationTpl();

  IgnoreError(BuildBootOptionList());
  engine::LoadPlatformLanguages();
  textui::FormatSignOnStrings(FormatBiosVersionString);
  State().postStatus = engine::PostStatus::kWaitingForKeys;
}

// A flow that the platform has stored wins over what a key has asked for so far.
Status SettleEarlyRequest() {
  if (!IsPostDecided()) return Status::kSuccess;
  const BootFlow stored = ReadBootFlow();
  if (stored == BootFlow::kSilent && (Post().bootRequest != BootFlow::kSilent || State().enterSetupRequested)) {
    return Status::kUnsupported;
  }
  if (stored == BootFlow::kNormal) {
    WriteBootFlow(Post().bootRequest);
  } else {
    Post().bootRequest = BootFlow::kNormal;
  }
  return Status::kSuccess;
}

void WaitForKeys(Timeout timeout) {
  const Result<Event> timer = timeout ? Event::After(*timeout) : Event::Create();
  // Without a timer there is no telling when to stop.
  const auto timeIsUp = [&] { return timeout && (*timeout == 0s || !timer || timer->Check()); };
  EfiLibNamedEventSignal(kBeforeWaitEvent);
  while (!timeIsUp() && !IsPostDecided()) {
    Hooks().postKeyCheck();
    Hooks().postWaitTick();
    cpu::Pause();
  }
  EfiLibNamedEventSignal(kAfterWaitEvent);
}

}  // namespace

Status FinishPost() {
  Prepare();
  Timeout timeout = ReadPostTimeout();
  Hooks().postKeyCheck();
  TRY(SettleEarlyRequest());
  EfiLibNamedEventSignal(kBeforeNoticeEvent);
  const bool wasSilent = ReadBootFlow() == BootFlow::kSilent;
  ShowPostNotice();
  // A silent boot has read only its one option, and setup needs them all.
  if (wasSilent && ReadBootFlow() != BootFlow::kSilent) IgnoreError(BuildBootOptionList());

  const BeforeWait verdict = ApplyBootFlowBeforeWait();
  if (verdict == BeforeWait::kSkipWait) timeout = 0s;
  if (verdict == BeforeWait::kStayInSetup) {
    Post().stayInSetup = true;
    if (timeout != 0s) timeout.reset();
  }
  if (Post().bootRequest != BootFlow::kSilent) {
    Post().bootRequest = BootFlow::kNormal;
  } else if (State().accessLevel == engine::AccessLevel::kUnknown && GetPasswordsInstalled().user) {
    return Status::kUnsupported;
  }

  WaitForKeys(timeout);
  if (!Post().stayInSetup && Post().bootRequest != BootFlow::kNormal) {
    WriteBootFlow(Post().bootRequest);
    ApplyBootFlowBeforeWait();
  }
  return Status::kSuccess;
}

}  // namespace zorv::post
