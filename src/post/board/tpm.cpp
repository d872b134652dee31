#include "post/board/tpm.h"

#include "base/cpu.h"
#include "base/protocols.h"
#include "engine/board_variables.h"
#include "engine/variables/cache.h"
#include "post/services/setup_services.h"
#include "uefi/board/tpm_info.h"

namespace zorv::post {
namespace {

constexpr VariableName kPcrBitmapVariable{u"PCRBitmap", "70FFF0FF-A543-45B9-8BE3-1BDB90412080"_guid};

// From the driver's record to "Setup".
struct CopiedSetting {
  size_t from;
  size_t to;
};

constexpr CopiedSetting kCopiedSettings[] = {{19, 20}, {3, 17},  {4, 9},   {8, 16},  {9, 10}, {10, 11},
                                             {11, 12}, {12, 14}, {13, 15}, {14, 19}, {23, 25}};

// In "Setup". The two lists of PCR banks have a byte for each bank, which holds that bank's bit.
constexpr size_t kChipMissing = 18;
constexpr size_t kSupportedBanks = 28;
constexpr size_t kActiveBanks = 33;
constexpr size_t kExpectsChip = 40;
constexpr size_t kBankCount = 5;

Status Put(size_t offset, uint32_t value) {
  return engine::WriteEditNumber(engine::slot::kSetup, offset, static_cast<uint8_t>(value));
}

// An address that nothing answers reads as all ones.
bool IsChipAbsent() {
  constexpr uint64_t kAccessRegister = 0xFED40000;
  return cpu::Read8(kAccessRegister) == UINT8_MAX;
}

}  // namespace

Status ApplyTpmDefaults() {
  const auto* tpm = LocateProtocol<efi::TpmInfoProtocol>();
  const ByteSpan setup = FindEditVariable(engine::kSetupVariable);
  if (!tpm || setup.size() <= kExpectsChip) return Status::kNotFound;
  TRY(Put(kChipMissing, setup[kExpectsChip] != 0 && IsChipAbsent()));
  for (const CopiedSetting& setting : kCopiedSettings) TRY(Put(setting.to, tpm->settings[setting.from]));

  const uint8_t supportedBanks = GetVariableByte(kPcrBitmapVariable, 0).valueOr(0);
  for (size_t bank = 0; bank < kBankCount; ++bank) {
    TRY(Put(kSupportedBanks + bank, supportedBanks & 1 << bank));
    TRY(Put(kActiveBanks + bank, tpm->pcrBanks & 1 << bank));
  }
  return Status::kSuccess;
}

}  // namespace zorv::post
