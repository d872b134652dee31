#include "post/board/hardware.h"

#include <algorithm>

#include "base/cpu.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "engine/forms/database.h"
#include "uefi/board/ata_bus.h"
#include "uefi/board/storage_security.h"

namespace zorv::post {
namespace {

struct ProcessorFlag {
  CpuPackageVariant variant = CpuPackageVariant::kOther;
};

bool HasProcessorSettings() {
  constexpr Guid kProcessorSettingsGuid = "3A997502-647A-4C82-998E-52EF9486A247"_guid;
  const std::vector<engine::VariableRecord>& variables = engine::Database().variables;
  return std::any_of(variables.begin(), variables.end(),
                     [&](const engine::VariableRecord& variable) { return variable.guid == kProcessorSettingsGuid; });
}

void FlagIfInstalled(uint32_t familyAndModel, CpuPackageVariant variant) {
  constexpr uint32_t kExtendedSignatureLeaf = 0x80000001;
  constexpr uint32_t kFamilyAndModelMask = 0x0FFF0F00;
  constexpr int kPackageShift = 28;
  constexpr uint32_t kPackage = 2;
  const cpu::CpuidResult id = cpu::Cpuid(kExtendedSignatureLeaf);
  if ((id.eax & kFamilyAndModelMask) == familyAndModel && id.ebx >> kPackageShift == kPackage &&
      HasProcessorSettings()) {
    Singleton<ProcessorFlag>().variant = variant;
  }
}

bool IsUnlockedWithPassword(const efi::AtaDevice& device) {
  return device.present && device.type == efi::AtaDeviceType::kAta &&
         (device.securityStatus & (efi::kSecurityEnabled | efi::kSecurityLocked)) == efi::kSecurityEnabled;
}

}  // namespace

void FlagCpuPackageVariantA() { FlagIfInstalled(0x00800F00, CpuPackageVariant::kA); }

void FlagCpuPackageVariantB() { FlagIfInstalled(0x00810F00, CpuPackageVariant::kB); }

CpuPackageVariant FlaggedCpuPackageVariant() { return Singleton<ProcessorFlag>().variant; }

void ClearCmosSetupFlag() {
  constexpr uint16_t kIndexPort = 0x72;
  constexpr uint16_t kDataPort = 0x73;
  constexpr uint8_t kFlagsRegister = 0x84;
  constexpr uint8_t kSetupFlag = 0x02;
  cpu::Out8(kIndexPort, kFlagsRegister);
  cpu::Out8(kDataPort, cpu::In8(kDataPort) & ~kSetupFlag);
}

void DisableAtaSettingsPreservation() {
  constexpr uint8_t kSetFeatures = 0xEF;
  constexpr uint8_t kDisableSataFeature = 0x90;
  constexpr uint8_t kSettingsPreservation = 6;
  constexpr efi::AtaCommand kCommand{kDisableSataFeature, kSettingsPreservation, {}, 0, kSetFeatures};
  for (const Handle handle : LocateHandles<efi::AtaBusProtocol>()) {
    const auto* bus = HandleProtocol<efi::AtaBusProtocol>(handle);
    for (efi::AtaDevice* device = bus->firstDevice; device; device = device->next) {
      if (IsUnlockedWithPassword(*device)) IgnoreError(bus->RunNonDataCommand(device, &kCommand));
    }
  }
}

}  // namespace zorv::post
