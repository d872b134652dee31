// Tells the Secure Boot page where each of the key variables comes from.
#pragma once

#include "base/variables.h"
#include "engine/forms/database.h"

namespace zorv::post {

inline constexpr VariableName kSecureBootSetupVariable{u"SecureBootSetup", engine::kMainFormSetGuid};

// A byte of "SecureVarPresent", which has one each for dbx, dbt, dbr, db, KEK and PK.
enum class KeySource : uint8_t { kAbsent, kCustom, kFactory, kFactoryAndCustom, kTestKey };

// Also brings the edit copies of the Secure Boot state up to date. A malformed key variable leaves all as it was.
Status UpdateSecureVarPresent();

}  // namespace zorv::post
