#include "post/flow/post_keys.h"

#include "base/event.h"
#include "base/singleton.h"
#include "engine/hii/strings.h"
#include "engine/hooks.h"
#include "engine/post_screen_client.h"
#include "engine/state.h"
#include "post/boot/hot_keys.h"
#include "post/screen/post_screen.h"
#include "strings/post.h"
#include "textui/action.h"
#include "textui/keys.h"

namespace zorv::post {
namespace {

using efi::ScanCode;
using textui::KeyMatches;

constexpr efi::MessageBoxHotKey kSetupKeys[] = {{ScanCode::kDelete}, {ScanCode::kF2}, {.character = u'.'}};
constexpr efi::MessageBoxHotKey kBootMenuKey{ScanCode::kF8};
constexpr efi::MessageBoxHotKey kHideLogoKey{.character = efi::kCharTab};

struct PostKeys {
  std::span<const OemKeyFunction> oemKeys;
  Event timer;
  bool bootMenuAnnounced = false;
};

bool RequestsSetup(const efi::KeyRecord& key) {
  if (std::none_of(std::begin(kSetupKeys), std::end(kSetupKeys),
                   [&key](auto wanted) { return KeyMatches(key, wanted); })) {
    return false;
  }
  engine::State().enterSetupRequested = true;
  return true;
}

bool RequestsBootMenu(const efi::KeyRecord& key) {
  if (!KeyMatches(key, kBootMenuKey)) return false;
  if (!std::exchange(Singleton<PostKeys>().bootMenuAnnounced, true)) {
    IgnoreError(engine::ShowPostMessage(engine::EngineText(str::kEnteringBootMenu)));
  }
  Post().bootRequest = BootFlow::kBootMenu;
  return true;
}

// Of two Key#### on one key, the one found last is kept.
bool RequestsBootOption(const efi::KeyRecord& key) {
  const auto matches = [&key](const KeyOptionHotKey& hotKey) {
    return KeyMatches(key, {hotKey.key.scanCode, hotKey.key.character, hotKey.shiftState});
  };
  const auto hotKeys = HotKeys();
  const auto last = std::find_if(hotKeys.rbegin(), hotKeys.rend(), matches);
  if (last == hotKeys.rend()) return false;
  RequestHotKeyBoot(last->bootOption);
  return true;
}

bool RequestsOemAction(const efi::KeyRecord& key) {
  for (const OemKeyFunction function : Singleton<PostKeys>().oemKeys) {
    const BootFlowRule::Action action = function(key);
    if (!action) continue;
    RequestOemKeyAction(action);
    return true;
  }
  return false;
}

void ActOn(const efi::KeyRecord& key) {
  if (RequestsSetup(key) || RequestsBootMenu(key) || RequestsBootOption(key) || RequestsOemAction(key)) return;
  if (KeyMatches(key, kHideLogoKey) && Post().logoShown()) HideLogo();
}

}  // namespace

void SetOemKeys(std::span<const OemKeyFunction> functions) { Singleton<PostKeys>().oemKeys = functions; }

bool IsPostDecided() { return engine::State().enterSetupRequested || Post().bootRequest != BootFlow::kNormal; }

Status PollPostKeys() {
  if (!textui::ConsoleKeys()) return Status::kUnsupported;
  if (!System().conIn || IsPostDecided() || textui::ActionObject::AnyExists()) return Status::kSuccess;
  for (;;) {
    const efi::KeyRecord key = TRY(textui::ReadKey());
    textui::DiscardTypedAhead();
    ActOn(key);
  }
}

void StartPostKeyTimer() {
  Event& timer = Singleton<PostKeys>().timer;
  if (timer) return;
  timer = Event::Every(500ms, [] { engine::Hooks().postKeyCheck(); }).valueOr({});
  if (timer) timer.Signal();
}

void StopPostKeyTimer() { Singleton<PostKeys>().timer.Close(); }

}  // namespace zorv::post
