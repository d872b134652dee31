/*
 * Lets other modules reach the engine's variables, message boxes and defaults through one table of
 * plain functions. Several members lend pointers straight into the edit cache instead of copies,
 * so a caller's write through them changes the edit value at once. InstallSetupServicesProtocol
 * puts the table on the image's handle and announces it.
 */
#include "post/services/setup_services.h"

#include "base/event.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "engine/forms/database.h"
#include "engine/forms/setup_data.h"
#include "engine/hii/strings.h"
#include "engine/post_screen_client.h"
#include "engine/state.h"
#include "engine/variables/cache.h"
#include "engine/variables/defaults.h"
#include "engine/variables/stores.h"

namespace zorv::post {
namespace {

constexpr Guid kServicesReadyEvent = "56A12F31-1AE8-47E8-AB28-4AAF6BDAA834"_guid;

// What the last GetSetupData handed out.
struct LentTables {
  std::vector<efi::EditValue> values;
  std::vector<uint8_t> variableTable;
};

// The cache gives out read-only bytes; the cast makes them writable for callers of the protocol.
// The index must be one of the database's variables.
MutableByteSpan EditValueOf(engine::VariableIndex index) {
  const ByteSpan value = engine::EditCache()[index];
  return {const_cast<uint8_t*>(value.data()), value.size()};
}

namespace member {

Status EFIAPI GetSetupData(efi::SetupDataView* view) {
  if (!view) return Status::kInvalidParameter;
  *view = {};
  // With no edit values there is nothing to lend, and the view stays cleared.
  if (engine::EditCache().empty()) return Status::kNotFound;
  const std::vector<engine::VariableRecord>& records = engine::Database().variables;
  // The tables outlive the call because the singleton owns them. The next call rebuilds both, so
  // pointers from an earlier view must not be used after it.
  LentTables& lent = Singleton<LentTables>();
  lent.variableTable = engine::WriteVariableTable(records);
  lent.values.resize(records.size());
  // Values keep the order of the records: entry 3 of the values belongs to record 3 of the
  // variable table.
  for (engine::VariableIndex index = 0; index < records.size(); ++index) {
    lent.values[index] = {EditValueOf(index).data(), EditValueOf(index).size()};
  }
  *view = {lent.values.data(), lent.variableTable.data()};
  return Status::kSuccess;
}

Status EFIAPI WriteEngineVariable(uint32_t index, const void* data, size_t size) {
  if (!data) return Status::kInvalidParameter;
  // The caller may be passing the edit value itself, which the write replaces.
  return engine::WriteEngineVariable(index, TRY(Buffer::CopyOf({static_cast<const uint8_t*>(data), size})));
}

// Release hands the bytes over, so the caller owns them. A failed read reports size 0.
void* EFIAPI ReadEngineVariable(uint32_t index, size_t* size) {
  Buffer value = engine::ReadEngineVariable(index).valueOr({});
  if (size) *size = value.size();
  return value.Release();
}

// A null message, a string that cannot be found and a box that fails all give kNoAnswer.
uint8_t EFIAPI ShowMessageBoxByIds(const efi::MessageRecord* message, efi::MessageBoxType type) {
  if (!message) return efi::kNoAnswer;
  const Result<Text> title = engine::GetStringForPlatformLang(message->strings, message->title);
  const Result<Text> text = engine::GetStringForPlatformLang(message->strings, message->text);
  return title && text ? engine::ShowMessageBox(*title, *text, type).valueOr(efi::kNoAnswer) : efi::kNoAnswer;
}

Status EFIAPI FindVariableByNameGuid(const char16_t* name, const Guid* vendor, void** data, size_t* size) {
  if (!name || !vendor || !data || !size) return Status::kInvalidParameter;
  const MutableByteSpan value = FindEditVariable({name, *vendor});
  // A variable whose edit value is empty is reported like one that does not exist, and the outputs
  // are left untouched.
  if (value.empty()) return Status::kNotFound;
  *data = value.data();
  *size = value.size();
  return Status::kSuccess;
}

uint64_t EFIAPI GetInputModifierFlags() { return engine::State().inputModifierFlags; }

uint64_t EFIAPI Reserved() { return 0; }

void* EFIAPI NoEditBox(efi::HiiHandle, efi::StringId, efi::StringId, char16_t*, uint64_t) { return nullptr; }

Status EFIAPI NoProfileScreen(efi::ProfileCallback) { return Status::kUnsupported; }

void EFIAPI LoadDefaultsService() {
  // Defaults go into the edit values, so without any there is nothing to do.
  if (!engine::EditCache().empty()) engine::LoadDefaults(engine::Defaults().standard);
}

}  // namespace member
}  // namespace

efi::SetupServicesProtocol& SetupServices() {
  static constinit efi::SetupServicesProtocol table{
      .GetSetupData = member::GetSetupData,
      .WriteEngineVariable = member::WriteEngineVariable,
      .ReadEngineVariable = member::ReadEngineVariable,
      .ShowMessageBoxByIds = member::ShowMessageBoxByIds,
      .FindVariableByNameGuid = member::FindVariableByNameGuid,
      .GetInputModifierFlags = member::GetInputModifierFlags,
      .Reserved = member::Reserved,
      .ShowGuiEditBox = member::NoEditBox,
      .RunProfileScreen = member::NoProfileScreen,
      .LoadDefaultsService = member::LoadDefaultsService,
  };
  return table;
}

Status InstallSetupServicesProtocol() {
  // Setup may run more than once, so the table is installed only if the handle lacks it, while the
  // event is signalled each time. A failed installation returns before the event.
  if (!HandleProtocol<efi::SetupServicesProtocol>(ImageHandle())) TRY(InstallProtocol(SetupServices(), ImageHandle()));
  EfiLibNamedEventSignal(kServicesReadyEvent);
  return Status::kSuccess;
}

MutableByteSpan FindEditVariable(const VariableName& variable) {
  const std::vector<engine::VariableRecord>& records = engine::Database().variables;
  for (engine::VariableIndex index = 0; index < records.size(); ++index) {
    // Both name and GUID must match, as different vendors may use the same name. The record's
    // index is also its index in the edit cache.
    if (records[index].name == variable.name && records[index].guid == variable.vendor) return EditValueOf(index);
  }
  return {};
}

}  // namespace zorv::post
