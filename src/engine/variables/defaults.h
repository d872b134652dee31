// The default values of the engine variables, and putting them, or the user's own defaults, into the edit cache.
#pragma once

#include "base/result.h"
#include "base/variables.h"
#include "engine/forms/records.h"
#include "engine/variables/cache.h"

namespace zorv::engine {

struct Confirmation;

// The orders that the platform would choose by itself.
inline constexpr VariableName kDefaultBootOrder{u"DefaultBootOrder", "45CF35F6-0D6E-4D04-856A-0370A5B16F53"_guid};
inline constexpr VariableName kDefaultDriverOrder{u"DefaultDriverOrder", "DE788BED-B6E2-4290-BDC8-2ABB65D62178"_guid};
inline constexpr VariableName kDefaultLegacyDevOrder{u"DefaultLegacyDevOrder",
                                                     "3C4EAD08-45AE-4315-8D15-A60EAA8CAF69"_guid};

struct DefaultsCaches {
  VariableCache standard;
  VariableCache manufacturing;
  Buffer languageAtEntry;  // A language takes effect at once, so a discard has to put this one back.
};

DefaultsCaches& Defaults();

// Builds both from the stored values, then the controls' defaults, then the firmware's default images and orders.
Status LoadDefaultCaches();
// Makes room for the variables that a form set added during setup, which start from their controls' defaults.
void GrowVariableCaches(efi::HiiHandle handle, size_t previousCount);

// Front ends reach it through Hooks().loadDefaults. Passwords are never touched.
void LoadDefaults(const VariableCache& defaults, const Confirmation* confirmation = nullptr);
// The action of a reset button: every question of its page takes its default of the button's default store.
Status ResetPageToDefaultStore(const ControlRecord& button);

// Stores a snapshot of the edit values, and brings it back but for the passwords.
Status SaveUserDefaults();
void LoadUserDefaults();

}  // namespace zorv::engine
