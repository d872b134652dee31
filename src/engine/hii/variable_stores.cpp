#include "engine/hii/variable_stores.h"

#include "base/protocols.h"
#include "engine/forms/records.h"
#include "engine/hii/config_strings.h"
#include "engine/state.h"
#include "uefi/hii_config_routing.h"
#include "uefi/hii_database.h"
#include "uefi/hii_form_browser.h"

namespace zorv::engine {
namespace {

// This store of a network card's driver is never routed back to it.
constexpr Guid kUndiStoreGuid = "A31ABB16-C627-475B-988E-7EE0776740F3"_guid;
constexpr TextView kUndiStoreName = u"UndiNVData";

// BlockToConfig wants a header, and BrowserCallback takes none.
constexpr TextView kPlaceholderHeader = u"GUID=00000000000000000000000000000000&NAME=0000&PATH=00&";

Result<Handle> DriverOf(const VariableRecord& record) {
  TRY(LocateHiiProtocols());
  Handle driver = nullptr;
  TRY(State().hiiDatabase->GetPackageListHandle(State().hiiDatabase, record.handle, &driver));
  return driver;
}

// Config Routing and Config Access have this member in common.
template <typename Protocol>
Result<Text> ExtractConfig(Protocol* service, const Text& request) {
  if (!service) return Status::kUnsupported;
  const char16_t* progress = nullptr;
  char16_t* results = nullptr;
  TRY(service->ExtractConfig(service, request.c_str(), &progress, &results));
  if (!results) return Status::kNotFound;
  return Text{PoolPtr<char16_t>{results}.get()};
}

// Turns a response into the request that would give it.
Text WithoutValues(Text response) {
  for (size_t start = 0; (start = response.find(u"&VALUE=", start)) != Text::npos;) {
    response.erase(start, response.find(u'&', start + 1) - start);
  }
  return response;
}

Result<Text> RetrieveBrowserData(efi::FormBrowser2Protocol* browser, const Guid& guid, const Text& name) {
  size_t size = 0;
  const Status status = browser->BrowserCallback(browser, &size, nullptr, true, &guid, name.c_str());
  if (status != Status::kBufferTooSmall) return IsError(status) ? Result<Text>{status} : Text{};
  Buffer results = TRY(Buffer::Allocate(size));
  TRY(browser->BrowserCallback(browser, &size, reinterpret_cast<char16_t*>(results.data()), true, &guid, name.c_str()));
  return TextFromBytes(results);
}

}  // namespace

Result<Text> GetConfigHeader(const VariableRecord& record) {
  return BuildConfigHeader(record.guid, record.name, TRY(DriverOf(record)));
}

Result<Buffer> ExtractQuestionValue(const VariableRecord& record, size_t index, size_t offset, size_t width) {
  Text request = TRY(GetConfigHeader(record));
  const HiiCallScope call{record.handle, static_cast<VariableIndex>(index)};
  if (record.kind != StoreKind::kNameValue) {
    AppendOffsetWidth(request, offset, width);
    return ParseConfigValue(TRY(ExtractConfig(State().hiiConfigRouting, request)), width);
  }
  // The driver may cause the variable table to move.
  const Text name = record.name;
  auto* driver = HandleProtocol<efi::HiiConfigAccessProtocol>(TRY(DriverOf(record)));
  return ParseNameValueValue(TRY(ExtractConfig(driver, request + u'&' + name)), name, width);
}

Status RouteQuestionValue(const VariableRecord& record, ByteSpan value) {
  if (record.guid == kUndiStoreGuid && record.name == kUndiStoreName) return Status::kSuccess;

  Text configuration = TRY(GetConfigHeader(record));
  if (record.kind == StoreKind::kNameValue) {
    configuration += u'&' + record.name + u'=' + ValueToConfigHexString(value) + u'&';
  } else {
    AppendOffsetWidth(configuration, 0, value.size());
    configuration += u"&VALUE=" + BufToHexString(value);
  }
  const ScopedValue call{State().inHiiCall, true};
  const char16_t* progress = nullptr;
  return State().hiiConfigRouting->RouteConfig(State().hiiConfigRouting, configuration.c_str(), &progress);
}

Status AccessBrowserData(ByteSpan value, const Guid& guid, TextView name) {
  TRY(LocateHiiProtocols());
  auto* browser = LocateProtocol<efi::FormBrowser2Protocol>();
  if (!browser) return Status::kNotFound;
  const Text terminatedName{name};
  const Text current = TRY(RetrieveBrowserData(browser, guid, terminatedName));
  if (current.empty()) return Status::kSuccess;

  const Text request = Text{kPlaceholderHeader} + WithoutValues(current);
  efi::HiiConfigRoutingProtocol* routing = State().hiiConfigRouting;
  char16_t* response = nullptr;
  const char16_t* progress = nullptr;
  TRY(routing->BlockToConfig(routing, request.c_str(), value.data(), value.size(), &response, &progress));
  Text blocks{PoolPtr<char16_t>{response}.get()};
  blocks.erase(0, kPlaceholderHeader.size());
  size_t size = (blocks.size() + 1) * sizeof(char16_t);
  return browser->BrowserCallback(browser, &size, blocks.data(), false, &guid, terminatedName.c_str());
}

}  // namespace zorv::engine
