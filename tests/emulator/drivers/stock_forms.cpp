// Runs a copy of the engine over the form sets of the firmware's own drivers, and reports what became of each.
#include <array>

#include "engine/form_browser.h"
#include "engine/forms/database.h"
#include "engine/forms/form_sets.h"
#include "engine/forms/setup_data.h"
#include "engine/hii/variable_stores.h"
#include "engine/lifecycle.h"
#include "engine/parser/form_package.h"
#include "engine/parser/parser.h"
#include "engine/questions/conditions.h"
#include "engine/state.h"
#include "engine/variables/defaults.h"
#include "engine/variables/save.h"
#include "tests/emulator/drivers/support/test_driver.h"
#include "uefi/hii_database.h"

namespace zorv::test {

namespace {

using namespace engine;

constexpr size_t kFixedSlotCount = 55;

Status ReportFormSets() {
  std::array<efi::HiiHandle, 64> handles;
  size_t size = sizeof handles;
  efi::HiiDatabaseProtocol* hii = State().hiiDatabase;
  TRY(hii->ListPackageLists(hii, efi::HiiPackageType::kForms, nullptr, &size, handles.data()));

  // A form set that fails to parse is logged and the loop goes on, whereas a list whose package
  // cannot be exported ends the report.
  for (const efi::HiiHandle handle : std::span{handles}.first(size / sizeof(efi::HiiHandle))) {
    const FormPackage package = ExportFormPackage(handle);
    if (!package) return Status::kNotFound;
    const Opcode formSet = FormSetOpcode(*package);
    const Status parsed = ParseFormSet(Database(), {.handle = handle, .bytes = *package, .package = package});
    DebugPrint("form set %G class %G: %r, %r\n", formSet.GuidAt(field::kOperand),
               formSet.GuidAt(field::kFormSetClassGuid), ValidateFormSet(formSet), parsed);
  }
  return Status::kSuccess;
}

void ReportBufferStores() {
  for (VariableIndex index = 0; index < Database().variables.size(); ++index) {
    const VariableRecord record = Database().variables[index];
    // Passes over the slots that belong to no form set, which have no handle, and the stores of
    // other kinds.
    if (!record.handle || record.kind != StoreKind::kBuffer) continue;
    DebugPrint("store %s: %r\n", record.name, ExtractQuestionValue(record, index, 0, record.size).status());
  }
}

// Every kind of callback, and a write to every store.
Status GoThroughARun() {
  // Puts this copy's callback into the firmware's browser protocol, so that drivers that call the
  // browser during the run reach the engine under test. It has to be in place before the form sets
  // are opened.
  const ScopedValue thisCopy{LocateProtocol<efi::FormBrowser2Protocol>()->BrowserCallback, BrowserCallback};
  TRY(OpenFormSets());
  ProcessPackageNotifications();
  for (const ControlPtr& control : Database().AllControls()) EvaluateControlCondition(*control);
  LoadDefaults(Defaults().standard);
  // Any failure from here on returns early, without ExitEngine. The run counts as good only when
  // every step has passed.
  TRY(DiscardChanges());
  if (!SaveChanges()) return Status::kDeviceError;
  ExitEngine();
  return Status::kSuccess;
}

}  // namespace

Status RunTestDriver() {
  TRY(LocateHiiProtocols());
  // Fills the slots that no form set here owns. Without a handle, they are skipped by
  // ReportBufferStores.
  const VariableRecord unused{.neverWritten = true, .cacheOnly = true};
  // The engine needs its tables before it can parse into them. These are a bare minimum: one empty
  // page, 55 copies of the unused record and one empty GUID.
  InstallSetupData({.pages = {{}}, .variables = {kFixedSlotCount, unused}, .guids = {{}}});
  // Parsing fills the database that the next two steps work on, so it must come first.
  TRY(ReportFormSets());
  ReportBufferStores();
  return GoThroughARun();
}

}  // namespace zorv::test
