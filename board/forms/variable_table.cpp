#include "board/forms/variable_table.h"

#include "base/format.h"
#include "board/setup_form.h"

namespace zorv::board {
namespace {

using namespace setup_form;
using engine::SpecialKind;
namespace slot = engine::slot;

constexpr Guid kMainPageGuid = "0D94E6A3-71BC-4258-8F0A-E63C25B917D4"_guid;
// Of the variables that nothing but the engine knows.
constexpr Guid kEngineGuid = "9B37D1F8-2E64-4C05-A7D9-51F8B0C46E23"_guid;

// The engine treats every slot below this one in a way of its own, whether or not a board uses it.
constexpr size_t kFixedSlotCount = 55;
// A save sets this store's first word when the settings need a reset.
constexpr uint32_t kResetNoticeStoreId = 0xF017;

enum class Use {
  kSaved,
  kReadOnly,  // Someone else writes it, or its value means nothing once setup has ended.
};

struct Row {
  engine::VariableIndex index;
  FormStore store;
  Use use;
};

constexpr engine::VariableIndex kResetNoticeSlot = 17;
constexpr uint8_t kOneWord[2] = {};

constexpr Row kVariables[] = {
    {slot::kSetup, kSetupStore, Use::kSaved},
    {slot::kLanguage, kLanguageStore, Use::kSaved},
    {slot::kPostTimeout, kTimeoutStore, Use::kSaved},
    {slot::kUserDefaults, {{u"UserDefaults", kEngineGuid}, efi::kVariableNvBs}, Use::kSaved},
    {slot::kHandleList, {{u"HandleList", kEngineGuid}, efi::kVariableBootService}, Use::kReadOnly},
    {slot::kPasswords, kPasswordsStore, Use::kSaved},
    {slot::kHddSecurity, kDriveSecurityStore, Use::kReadOnly},
    {slot::kBootOrder, kBootOrderStore, Use::kSaved},
    {slot::kLegacyDevOrder, kLegacyDevOrderStore, Use::kSaved},
    {slot::kDeleteBootOption, kDeleteBootOptionStore, Use::kReadOnly},
    {slot::kBootOptionCount, kBootOptionCountStore, Use::kSaved},
    {slot::kBootMenuEntryCount, kBootMenuEntryCountStore, Use::kSaved},
    {slot::kLegacyGroupCount, kLegacyGroupCountStore, Use::kReadOnly},
    {slot::kLegacyDeviceCount, kLegacyDeviceCountStore, Use::kSaved},
    {16, kSystemAccessStore, Use::kReadOnly},
    {kResetNoticeSlot, {{u"ResetNotice", kEngineGuid}, efi::kVariableBootService, kOneWord}, Use::kSaved},
    {slot::kDynamicPageCount, kDynamicPageCountStore, Use::kReadOnly},
    {19, kHealthDriverCountStore, Use::kReadOnly},
    {slot::kHealthControllerCount, kHealthControllerCountStore, Use::kReadOnly},
    {21, kLanguageCodesStore, Use::kReadOnly},
    {slot::kDriverOptionCount, kDriverOptionCountStore, Use::kSaved},
    {slot::kDriverOrder, kDriverOrderStore, Use::kSaved},
    {slot::kDeleteDriverOption, kDeleteDriverOptionStore, Use::kReadOnly},
    {26, kMenuActionStore, Use::kReadOnly},
    {27, kShellLaunchStore, Use::kReadOnly},
    {31, kFansStore, Use::kSaved},
    {32, {{u"WFanConfig", kFansStore.variable.vendor}, efi::kVariableBootService}, Use::kReadOnly},
};

constexpr std::pair<FormStore, SpecialKind> kSpecialVariables[] = {
    {kBootOptionCountStore, SpecialKind::kBootOption},
    {kBootMenuEntryCountStore, SpecialKind::kBootOption},
    {kMenuActionStore, SpecialKind::kMenuAction},
    {kLanguageCodesStore, SpecialKind::kLanguage},
    {kLegacyGroupCountStore, SpecialKind::kLegacyGroup},
    {kDriveSecurityStore, SpecialKind::kHddSecurity},
    {kDynamicPageCountStore, SpecialKind::kDynamicPage},
    {kHealthDriverCountStore, SpecialKind::kDriverHealth},
    {kHealthControllerCountStore, SpecialKind::kDriverHealthController},
    {kDriverOptionCountStore, SpecialKind::kDriverOption},
};

std::vector<engine::VariableRecord> Variables() {
  std::vector<engine::VariableRecord> records;
  for (size_t index = 0; index < kFixedSlotCount; ++index) {
    records.push_back({.guid = kEngineGuid,
                       .name = Format(u"Unused%d", index),
                       .kind = engine::StoreKind::kEfiVariable,
                       .neverWritten = true,
                       .cacheOnly = true});
  }
  for (const auto& [index, store, use] : kVariables) {
    records[index] = {.guid = store.variable.vendor,
                      .name = store.variable.name,
                      .attributes = store.attributes,
                      .kind = engine::StoreKind::kEfiVariable,
                      .neverWritten = use == Use::kReadOnly,
                      .size = static_cast<uint16_t>(store.defaults.size())};
  }
  records[kResetNoticeSlot].varStoreId = kResetNoticeStoreId;
  return records;
}

}  // namespace

engine::SetupData SetupDataSeed() {
  engine::SetupData seed{.formSetGuid = kMainPageGuid, .variables = Variables()};
  for (const auto& [store, kind] : kSpecialVariables) {
    seed.specialControls.push_back({.variableGuid = store.variable.vendor, .hasAction = true, .kind = kind});
  }
  seed.specialControls.push_back(
      {.variableGuid = kShellLaunchStore.variable.vendor, .bootPaths = u"\\Shell.efi|\\Shellx64.efi"});
  return seed;
}

}  // namespace zorv::board
