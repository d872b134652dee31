#include "board/drivers/setup/form_set_driver.h"

#include <algorithm>

#include "base/format.h"
#include "base/protocols.h"
#include "uefi/hii_config_routing.h"
#include "uefi/hii_database.h"
#include "uefi/hii_string.h"

namespace zorv::board {
namespace {

constexpr size_t kMaxLanguageListLength = 256;

// "GUID=...&NAME=...&", with which every configuration string for the variable starts.
Text AddressOf(const VariableName& variable) {
  Text address = u"GUID=";
  for (const uint8_t byte : BytesOf(variable.vendor)) address += Format(u"%02x", byte);
  address += u"&NAME=";
  for (const char16_t character : TextView{variable.name}) address += Format(u"%04x", character);
  return address + u'&';
}

// Always of the store's size: what the variable lacks comes from the defaults.
Result<Buffer> Read(const FormStore& store) {
  Buffer value = TRY(Buffer::CopyOf(store.defaults));
  const Result<Buffer> stored = GetVariableAlloc(store.variable);
  if (!stored && stored.status() != Status::kNotFound) return stored.status();
  if (stored) CopyBytes(value, *stored);
  return value;
}

}  // namespace

FormSetDriver::FormSetDriver(std::span<const FormStore> bufferStores) : bufferStores_{bufferStores} {
  using Protocol = HiiConfigAccessProtocol;
  ExtractConfig = [](Protocol* self, const char16_t* request, const char16_t** progress, char16_t** results)
                      EFIAPI { return static_cast<FormSetDriver*>(self)->Extract(request, progress, results); };
  RouteConfig = [](Protocol* self, const char16_t* configuration, const char16_t** progress)
                    EFIAPI { return static_cast<FormSetDriver*>(self)->Route(configuration, progress); };
  Callback = [](Protocol* self, efi::BrowserAction action, efi::QuestionId question, efi::IfrType,
                efi::IfrTypeValue* value, efi::BrowserActionRequest*) EFIAPI {
    if (action >= efi::BrowserAction::kDefaultStandard) return Status::kUnsupported;
    return static_cast<FormSetDriver*>(self)->OnCallback(action, question, value ? *value : efi::IfrTypeValue{});
  };
}

Status FormSetDriver::Publish(const Guid& formSet, ByteSpan packageList) {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  if (!database || !IsProtocolInstalled(efi::HiiConfigRoutingProtocol::kGuid)) return Status::kNotFound;
  path_.Append({efi::NodeKind::kHardwareVendor, BytesOf(formSet)});
  const Handle driver = TRY(InstallProtocol(*const_cast<efi::DevicePathProtocol*>(path_.get())));
  TRY(InstallProtocol<HiiConfigAccessProtocol>(*this, driver));
  const auto* header = reinterpret_cast<const efi::HiiPackageListHeader*>(packageList.data());
  return database->NewPackageList(database, header, driver, &handle_);
}

void FormSetDriver::SetText(efi::StringId id, const Text& text) const {
  auto* strings = LocateProtocol<efi::HiiStringProtocol>();
  std::array<char, kMaxLanguageListLength> languages{};
  size_t size = languages.size() - 1;
  if (!strings || IsError(strings->GetLanguages(strings, handle_, languages.data(), &size))) return;
  std::replace(languages.begin(), languages.end(), ';', '\0');
  for (size_t start = 0; start < size; start += std::string_view{&languages[start]}.size() + 1) {
    IgnoreError(strings->SetString(strings, handle_, id, &languages[start], text.c_str(), nullptr));
  }
}

Result<FormStore> FormSetDriver::FindStore(const char16_t* configuration, const char16_t** progress) const {
  if (!progress) return Status::kInvalidParameter;
  *progress = configuration;
  for (const FormStore& store : bufferStores_) {
    if (configuration && TextView{configuration}.starts_with(AddressOf(store.variable))) return store;
  }
  return Status::kNotFound;
}

Status FormSetDriver::Extract(const char16_t* request, const char16_t** progress, char16_t** results) const {
  const Buffer value = TRY(Read(TRY(FindStore(request, progress))));
  auto* routing = LocateProtocol<efi::HiiConfigRoutingProtocol>();
  return routing->BlockToConfig(routing, request, value.data(), value.size(), results, progress);
}

Status FormSetDriver::Route(const char16_t* configuration, const char16_t** progress) const {
  const FormStore store = TRY(FindStore(configuration, progress));
  Buffer value = TRY(Read(store));
  size_t size = value.size();
  auto* routing = LocateProtocol<efi::HiiConfigRoutingProtocol>();
  TRY(routing->ConfigToBlock(routing, configuration, value.data(), &size, progress));
  return SetVariable(store.variable, store.attributes, value);
}

}  // namespace zorv::board
