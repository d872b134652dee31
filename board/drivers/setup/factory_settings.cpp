#include "board/drivers/setup/factory_settings.h"

#include <array>

#include "board/setup_form.h"
#include "settings/languages.h"
#include "settings/product.h"

namespace zorv::board {
namespace {

using namespace setup_form;

// Which of setup's optional features this board has.
constexpr auto kItemControl = [] {
  constexpr size_t kBootMenuKeyInQxMode = 1, kKeepSetupKeyHint = 7, kDriveMasterPassword = 21, kInternetUpdate = 24;
  std::array<uint8_t, 29> switches{};
  for (const size_t on : {kBootMenuKeyInQxMode, kKeepSetupKeyHint, kDriveMasterPassword, kInternetUpdate})
    switches[on] = 1;
  return switches;
}();

// clang-format off
constexpr uint8_t kFanPresets[] = {
    // The Standard curves: five temperatures in degrees Celsius, then the duties (of 255) at the first four.
    30, 50, 70, 75, 75,   51, 128, 255, 255,  // CPU fan, DC
    30, 70, 75, 75, 75,  153, 255, 255, 255,  // CPU fan, PWM
    35, 55, 70, 75, 75,   51, 115, 255, 255,  // Chassis fan, DC
    35, 70, 75, 75, 75,  153, 255, 255, 255,  // Chassis fan, PWM
    // How much cooler the points of Turbo lie and how much warmer those of Silent, for DC and for PWM.
    10, 10, 10, 0, 0,   10, 10, 0, 0, 0,
    10, 10,  5, 0, 0,   10,  5, 0, 0, 0,
};
// clang-format on

// A 3-pin fan on the processor and a 4-pin one in the chassis.
constexpr uint8_t kDetectedFans[7] = {0, 0, 1};

constexpr FormStore kFactoryStores[] = {
    kSetupStore,
    kFansStore,
    kPasswordsStore,
    kNetworkStore,
    kSecureBootStore,
    kTuningStore,
    kMenuActionStore,
    kShellLaunchStore,
    {{u"WFanConfig", kFansStore.variable.vendor}, efi::kVariableBootService, kFanPresets},
    {{u"SetupHWMFeatures", kFansStore.variable.vendor}, efi::kVariableBootService, kDetectedFans},
    {{u"SIBoardItemControl", "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid}, efi::kVariableBootService, kItemControl},
};

Status StoreIfMissing(const FormStore& store) {
  if (GetVariableAlloc(store.variable).status() != Status::kNotFound) return Status::kSuccess;
  return SetVariable(store.variable, store.attributes, store.defaults);
}

}  // namespace

Status StoreFactorySettings() {
  for (const FormStore& store : kFactoryStores) TRY(StoreIfMissing(store));
  TRY(StoreIfMissing({kLanguageCodesStore.variable, kLanguageCodesStore.attributes, BytesOf(settings::kLanguages)}));
  return StoreIfMissing({kLanguageStore.variable, kLanguageStore.attributes, BytesOf(settings::kDefaultLanguage)});
}

}  // namespace zorv::board
