#include "engine/form_browser.h"

#include "engine/forms/database.h"
#include "engine/hii/config_strings.h"
#include "engine/hii/variable_stores.h"
#include "engine/peers.h"
#include "engine/state.h"
#include "engine/variables/cache.h"
#include "engine/variables/save.h"
#include "uefi/hii_config_routing.h"

namespace zorv::engine {
namespace {

HiiCallContext CurrentCall() {
  const std::vector<HiiCallContext>& calls = State().hiiCallContext;
  return calls.empty() ? HiiCallContext{nullptr, kNoVariable} : calls.back();
}

// Several form sets may have a store of this name: that of the driver being called is preferred.
Result<VariableIndex> FindBufferStore(const Guid& guid, const char16_t* name) {
  if (!name) return Status::kNotFound;
  Result<VariableIndex> found = Status::kNotFound;
  const std::vector<VariableRecord>& variables = Database().variables;
  for (VariableIndex index = 0; index < variables.size(); ++index) {
    const VariableRecord& record = variables[index];
    if (record.kind != StoreKind::kBuffer || record.guid != guid || record.name != name) continue;
    if (record.handle && record.handle == CurrentCall().handle) return index;
    found = index;
  }
  return found;
}

Status Retrieve(const VariableRecord& record, ByteSpan value, size_t& resultsSize, char16_t* results) {
  Text request = TRY(GetConfigHeader(record));
  const size_t blocksStart = request.size() + 1;
  AppendOffsetWidth(request, 0, record.size);

  efi::HiiConfigRoutingProtocol* routing = State().hiiConfigRouting;
  char16_t* answer = nullptr;
  const char16_t* progress = nullptr;
  TRY(routing->BlockToConfig(routing, request.c_str(), value.data(), record.size, &answer, &progress));
  const PoolPtr<char16_t> owner{answer};
  TextView blocks = answer ? answer : u"";
  if (blocks.size() < blocksStart) return Status::kProtocolError;
  blocks.remove_prefix(blocksStart);

  const size_t needed = (blocks.size() + 1) * sizeof(char16_t);
  if (std::exchange(resultsSize, needed) < needed) return Status::kBufferTooSmall;
  CopyText({results, blocks.size() + 1}, blocks);
  return Status::kSuccess;
}

Status Store(VariableIndex index, MutableByteSpan value, const char16_t* results) {
  if (!results) return Status::kInvalidParameter;
  TRY(ApplyConfigBlocks(results, value));
  BootOrders* orders = State().bootOrders;
  if (index == slot::kLegacyDevOrder && !(orders && orders->CurrentLegacyDeviceCount())) return Status::kSuccess;
  return WriteEditValue(index, 0, value);
}

}  // namespace

Status EFIAPI BrowserCallback(efi::FormBrowser2Protocol*, size_t* resultsSize, char16_t* results, efi::Boolean retrieve,
                              const Guid* variableGuid, const char16_t* variableName) {
  if (!State().driverCallbackActive && !State().inHiiCall) return Status::kUnsupported;
  if (!resultsSize || (*resultsSize != 0 && !results)) return Status::kInvalidParameter;

  const VariableIndex index = variableGuid ? TRY(FindBufferStore(*variableGuid, variableName)) : CurrentCall().variable;
  if (!Database().FindVariable(index)) return Status::kSuccess;
  const VariableRecord record = Database().variables[index];
  if (record.kind == StoreKind::kEfiVariable) return Status::kInvalidParameter;

  // FORM_OPEN comes before the values are loaded.
  if (EditCache()[index].empty()) return Status::kSuccess;
  if (record.kind == StoreKind::kNameValue) return Status::kUnsupported;
  Buffer value = TRY(GetEditVariableCopy(index));
  if (value.size() < record.size) TRY(value.Resize(record.size));
  return retrieve ? Retrieve(record, value, *resultsSize, results) : Store(index, value, results);
}

void ApplyBrowserActionRequest(efi::BrowserActionRequest request) {
  using enum efi::BrowserActionRequest;
  FrontEnd& frontEnd = GetFrontEnd();
  switch (request) {
    case kReset:
      return frontEnd.ConfirmResetWithoutSaving();
    case kSubmit:
      return frontEnd.ConfirmSaveAndExit();
    case kExit:
      return frontEnd.ConfirmExitWithoutSaving();
    case kFormSubmitExit:
    case kFormApply:
      if (IsError(SavePage(State().currentPage))) ReportFailedSave();
      break;
    case kFormDiscardExit:
    case kFormDiscard:
      IgnoreError(DiscardPage(State().currentPage));
      State().formDiscardRequested = true;
      break;
    default:
      return;
  }
  if (request == kFormSubmitExit || request == kFormDiscardExit) frontEnd.GoToParentPage();
}

}  // namespace zorv::engine
