// Hook bodies that deal with the board's hardware directly.
#pragma once

namespace zorv::post {

// Two processor families in one of their packages. Recognised at setup's start; no setting depends on them so far.
enum class CpuPackageVariant { kOther, kA, kB };

void FlagCpuPackageVariantA();
void FlagCpuPackageVariantB();
CpuPackageVariant FlaggedCpuPackageVariant();

// Before the reset at the end of setup.
void ClearCmosSetupFlag();
// Without this a drive with a password would stay unlocked through that reset.
void DisableAtaSettingsPreservation();

}  // namespace zorv::post
