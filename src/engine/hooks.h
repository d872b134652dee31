// The points at which board code joins the engine. Each hook runs the functions that the build lists for it, in order:
// `Hooks().afterSave()`. The lists are in driver/hook_table.cpp.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "engine/control_action.h"

namespace zorv::efi {
struct KeyRecord;
}

namespace zorv::engine {

class VariableCache;
struct Confirmation;

template <typename Signature>
class Hook;

// A hook that returns bool tells whether any function returned true; any other gives the last function's result.
template <typename Value, typename... Args>
class Hook<Value(Args...)> {
 public:
  using Function = Value (*)(Args...);

  template <typename... Functions>
    requires(std::is_convertible_v<Functions, Function> && ...)
  constexpr Hook(Functions... functions) : functions_{functions...}, count_{sizeof...(functions)} {}

  Value operator()(Args... args) const {
    const std::span functions{functions_.data(), count_};
    if constexpr (std::is_void_v<Value>) {
      for (const Function function : functions) function(args...);
    } else {
      Value result{};
      for (const Function function : functions) {
        if constexpr (std::is_same_v<Value, bool>) {
          result |= function(args...);
        } else {
          result = function(args...);
        }
      }
      return result;
    }
  }

 private:
  static constexpr size_t kMaxFunctions = 6;

  std::array<Function, kMaxFunctions> functions_;
  size_t count_;
};

// Makes a hook function of one whose result nobody acts on: `Ignoring<InstallPostKeyProtocol>`.
template <auto function>
void Ignoring() {
  static_cast<void>(function());
}

// Text attributes of the console's popups and pages; textui/color_scheme.h names them.
struct ColorScheme;

struct HookTable {
  // Start-up and the POST screen.
  Hook<void()> engineInit;
  Hook<void()> drawQuietBootLogo;
  Hook<void()> afterPostTextScreen;
  Hook<bool()> checkPassword;
  Hook<void()> afterPostScreenInit;
  Hook<void()> logoHidden;

  // The end of POST, and booting.
  Hook<void()> enterSetupOrBoot;
  Hook<void()> postKeyCheck;
  Hook<void()> postWaitTick;
  Hook<void()> showBootMenu;
  Hook<void()> bootMenuSelection;
  Hook<void()> proceedToBoot;
  Hook<void()> beforeBootOption;
  Hook<void()> beforeLegacyBoot;
  Hook<void()> afterLegacyBoot;
  Hook<void()> beforeEfiBoot;
  Hook<void()> afterEfiBoot;

  // A setup run.
  Hook<void()> beforeSetup;
  Hook<void()> setupInit;
  Hook<void()> setupInitLate;
  Hook<void()> variableChanged;
  Hook<void()> defaultsLoaded;
  Hook<void(const VariableCache& defaults, const Confirmation* confirmation)> loadDefaults;
  Hook<void()> afterLoadDefaults;
  Hook<void()> afterLoadUserDefaults;
  Hook<void()> afterSave;
  Hook<void()> afterDiscard;
  Hook<void()> beforeSetupReset;

  // Input and drawing.
  Hook<ControlAction(const efi::KeyRecord& key)> mapKeyToAction;
  Hook<ControlAction(const MouseEvent& event)> mapMouseToAction;
  Hook<void()> keyRejected;
  Hook<void(std::span<char16_t> password)> encodePassword;
  // Whether a typed password opens a field that encodePassword stored: the stored form need not be the same each time.
  Hook<bool(std::u16string_view typed, std::span<const uint8_t> stored)> matchPassword;
  Hook<void(ColorScheme& colors)> getColorScheme;
};

// Every list is empty until the driver's entry sets State().hooks.
const HookTable& Hooks();

}  // namespace zorv::engine
