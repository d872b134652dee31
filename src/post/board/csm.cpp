#include "post/board/csm.h"

#include <array>

#include "base/cpu.h"
#include "base/event.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "engine/board_variables.h"
#include "engine/variables/defaults.h"
#include "engine/variables/save.h"
#include "post/board/secure_boot.h"
#include "post/boot/bbs_table.h"
#include "post/boot/boot_options.h"
#include "post/services/setup_services.h"
#include "uefi/board/boot_peers.h"

namespace zorv::post {
namespace {

using engine::kSetupVariable;

constexpr VariableName kVgaNotFoundVariable{u"VgaNotFoundFlag", kSetupVariable.vendor};
// Set when the graphics card has no UEFI driver.
constexpr VariableName kForceCsmVariable{u"ForceCsmEnable", kSetupVariable.vendor};
constexpr VariableName kExitFlagVariable{u"Exitflag", efi::LegacyRegionCopyProtocol::kGuid};

// In "Setup": what the user chose, what follows from it, and the kinds of boot device and option ROM.
constexpr size_t kChoiceOffset = 434;
constexpr size_t kModeOffset = 435;
constexpr size_t kPoliciesOffset = 440;
constexpr std::array<uint8_t, 5> kAutomaticPolicies{0, 5, 5, 2, 5};

enum CsmMode : uint8_t { kAuto, kEnabled, kDisabled };

constexpr Guid kAcpi2Table = "8868E871-E4F1-11D3-BC22-0080C73C8881"_guid;
constexpr Guid kAcpi1Table = "EB9D2D30-2D88-11D3-9A16-0090273FC14D"_guid;
constexpr Guid kSmbiosTable = "EB9D2D31-2D88-11D3-9A16-0090273FC14D"_guid;
constexpr size_t kAcpi1RsdpSize = 20;
constexpr size_t kSmbiosEntrySize = 31;
constexpr char kEfiBootMark[] = "IFE$";

using Rsdp = std::array<uint8_t, 36>;

struct CsmState {
  Event saveBegins;
  std::optional<efi::PhysicalAddress> rsdpCopy;
};

void SettleCsmMode(uint8_t modeAtStart, bool forced) {
  const MutableByteSpan setup = FindEditVariable(kSetupVariable);
  if (setup.size() < kPoliciesOffset + kAutomaticPolicies.size()) return;
  uint8_t& mode = setup[kModeOffset];
  mode = setup[kChoiceOffset];
  if (mode == kAuto) {
    const bool secureBoot = LoadNumber(Clip(FindEditVariable(kSecureBootSetupVariable), 0, 1)) == 1;
    mode = secureBoot && !forced ? kDisabled : kEnabled;
    CopyBytes(setup.subspan(kPoliciesOffset), kAutomaticPolicies);
  }
  // Those orders were made without the legacy devices.
  if (modeAtStart != kDisabled || mode != kEnabled) return;
  IgnoreError(DeleteVariable(engine::kDefaultBootOrder));
  IgnoreError(DeleteVariable(engine::kDefaultLegacyDevOrder));
}

Result<Rsdp> ReadRsdp() {
  Rsdp rsdp{};
  const void* current = GetConfigurationTable(kAcpi2Table);
  const void* table = current ? current : GetConfigurationTable(kAcpi1Table);
  if (!table) return Status::kNotFound;
  CopyBytes(rsdp, {static_cast<const uint8_t*>(table), current ? rsdp.size() : kAcpi1RsdpSize});
  return rsdp;
}

Result<efi::PhysicalAddress> CopyToLegacyRegion(ByteSpan data) {
  constexpr size_t kAlignment = 16;
  const auto* region = LocateProtocol<efi::LegacyRegionCopyProtocol>();
  if (!region) return Status::kNotFound;
  efi::PhysicalAddress address = 0;
  TRY(region->Copy(data.data(), kAlignment, data.size(), &address));
  return address;
}

// Makes 0xE0000 to 0xFFFFF writable memory for as long as it lives, through the fixed-range MTRRs.
class WritableLegacyRegion {
 public:
  WritableLegacyRegion() {
    constexpr uint64_t kReadAndWriteDram = 0x1818181818181818;
    ranges_.fill(kReadAndWriteDram);
    SwapRanges();
  }
  WritableLegacyRegion(const WritableLegacyRegion&) = delete;
  ~WritableLegacyRegion() { SwapRanges(); }

 private:
  void SwapRanges() {
    constexpr uint32_t kSystemConfiguration = 0xC0010010;
    constexpr uint64_t kDramAttributesAccessible = 0b11 << 18;
    constexpr uint32_t kFirstRange = 0x26C;
    const uint64_t configuration = cpu::ReadMsr(kSystemConfiguration);
    cpu::WriteMsr(kSystemConfiguration, configuration | kDramAttributesAccessible);
    for (uint32_t i = 0; i < ranges_.size(); ++i) {
      cpu::WriteMsr(kFirstRange + i, std::exchange(ranges_[i], cpu::ReadMsr(kFirstRange + i)));
    }
    cpu::WriteMsr(kSystemConfiguration, configuration);
  }

  std::array<uint64_t, 4> ranges_;
};

}  // namespace

Status InitCsmPolicy() {
  IgnoreError(DeleteVariable(kVgaNotFoundVariable));
  const uint8_t mode = GetVariableByte(kSetupVariable, kModeOffset).valueOr(kEnabled);
  const bool forced = GetVariableAs<uint8_t>(kForceCsmVariable).ok();
  // Every save counts: one that failed, or was not followed by a reset, may be followed by another.
  Singleton<CsmState>().saveBegins =
      TRY(Event::OnProtocol(engine::kSaveBeginsEvent, [=] { SettleCsmMode(mode, forced); }));
  return Status::kSuccess;
}

Status CopyTablesToLegacyRegion() {
  const Rsdp rsdp = TRY(ReadRsdp());
  if (GetVariableAs<uint8_t>(kExitFlagVariable)) return Status::kSuccess;
  Singleton<CsmState>().rsdpCopy = TRY(CopyToLegacyRegion(rsdp));
  TRY(CopyToLegacyRegion(BytesOf(kEfiBootMark)));
  const auto* smbios = static_cast<const uint8_t*>(GetConfigurationTable(kSmbiosTable));
  return smbios ? CopyToLegacyRegion({smbios, kSmbiosEntrySize}).status() : Status::kSuccess;
}

void ClearLegacyRsdpCopy() {
  const std::optional<efi::PhysicalAddress> copy = Singleton<CsmState>().rsdpCopy;
  if (!copy || GetVariableByte(kSetupVariable, kModeOffset).valueOr(kAuto) != kEnabled) return;
  const WritableLegacyRegion writable;
  for (size_t i = 0; i < sizeof(Rsdp); ++i) cpu::Write8(*copy + i, 0);
}

Status HandleLegacyBootCurrent() {
  TRY(BbsTable::Get());
  const BootOptionRecord* option = FindBootOption(TRY(GetVariableAs<uint16_t>(kBootCurrentVariable)));
  if (!option) return Status::kNotFound;
  auto* bios = LocateProtocol<efi::LegacyBiosProtocol>();
  for (size_t device = 1; device < option->devices.size(); ++device) {
    IgnoreError(bios->LegacyBoot(bios, option->path.get(), 0, nullptr));
  }
  return Status::kSuccess;
}

}  // namespace zorv::post
