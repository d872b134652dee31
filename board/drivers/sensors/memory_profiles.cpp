#include "board/drivers/sensors/memory_profiles.h"

#include "base/protocols.h"
#include "base/singleton.h"
#include "base/text.h"
#include "board/setup_form.h"
#include "uefi/board/memory_profile.h"
#include "uefi/board/setup_services.h"

namespace zorv::board {
namespace {

using Protocol = efi::MemoryProfileProtocol;

// The setting is 0 for none, else the profile's index plus one.
constexpr size_t kSettingOffset = 20;
constexpr TextView kNames[] = {u"DDR4-3200 16-18-18-38", u"DDR4-2933 16-17-17-36", u"Disabled"};
constexpr uint8_t kProfileCount = std::size(kNames) - 1;

Result<uint8_t*> EditedSetting() {
  auto* services = LocateProtocol<efi::SetupServicesProtocol>();
  if (!services) return Status::kNotFound;
  const VariableName& variable = setup_form::kTuningStore.variable;
  void* data = nullptr;
  size_t size = 0;
  TRY(services->FindVariableByNameGuid(variable.name, &variable.vendor, &data, &size));
  if (size <= kSettingOffset) return Status::kNotFound;
  return static_cast<uint8_t*>(data) + kSettingOffset;
}

void PublishName(uint8_t index) {
  char16_t* name = Singleton<Protocol>().name;
  name[kNames[std::min(index, kProfileCount)].copy(name, std::size(Protocol{}.name) - 1)] = 0;
}

uint8_t EFIAPI GetProfiles() { return Protocol::kFirstProfile | Protocol::kSecondProfile; }

Status EFIAPI Select(uint8_t index) {
  *TRY(EditedSetting()) = index < kProfileCount ? index + 1 : 0;
  PublishName(index);
  return Status::kSuccess;
}

Status EFIAPI GetSelection(uint8_t* index) {
  const uint8_t setting = *TRY(EditedSetting());
  *index = setting == 0 ? Protocol::kNoSelection : setting - 1;
  PublishName(*index);
  return Status::kSuccess;
}

}  // namespace

Status StartMemoryProfiles() {
  Protocol& protocol = Singleton<Protocol>() = {GetProfiles, Select, GetSelection, {}};
  return InstallProtocol(protocol).status();
}

}  // namespace zorv::board
