#include "tests/support/form_driver.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cstdio>

#include "base/memory.h"
#include "base/protocols.h"
#include "sim/hii/database.h"
#include "sim/machine.h"
#include "uefi/hii_config_routing.h"

namespace zorv::test {
namespace {

efi::HiiDatabaseProtocol* Database() { return LocateProtocol<efi::HiiDatabaseProtocol>(); }
efi::HiiConfigRoutingProtocol* Routing() { return LocateProtocol<efi::HiiConfigRoutingProtocol>(); }

const efi::HiiPackageListHeader* AsHeader(const std::vector<uint8_t>& packageList) {
  return reinterpret_cast<const efi::HiiPackageListHeader*>(packageList.data());
}

// The value of the first "&KEY=".
TextView Field(TextView configuration, TextView key) {
  const size_t position = configuration.find(key);
  if (position == TextView::npos) return {};
  const TextView rest = configuration.substr(position + key.size());
  return rest.substr(0, rest.find(u'&'));
}

size_t Hex(TextView digits) { return std::strtoul(Narrow(digits).c_str(), nullptr, 16); }

// The field behind the header, which for a name/value store is "name" or "name=digits".
TextView FirstElement(TextView configuration) {
  return Field(configuration.substr(configuration.find(u"PATH=")), u"&");
}

bool IsBlock(TextView element) { return element.starts_with(u"OFFSET="); }

uint64_t NumberOf(efi::IfrType type, const efi::IfrTypeValue& value) {
  constexpr size_t kWidths[] = {1, 2, 4, 8, 1, sizeof(efi::HiiTime), sizeof(efi::HiiDate), 2, 2, 0, 2, 8, 8};
  return LoadNumber(BytesOf(value).first(kWidths[ToUnderlying(type)]));
}

}  // namespace

std::vector<uint8_t> CompileForms(std::string_view source) {
  const int input = memfd_create("form", 0);
  ASSERT(write(input, source.data(), source.size()) == std::ssize(source));
  const std::string command = FORM_COMPILER " - </dev/fd/" + std::to_string(input);
  FILE* output = popen(command.c_str(), "r");
  std::vector<uint8_t> packageList;
  std::array<uint8_t, 4096> chunk;
  while (const size_t size = fread(chunk.data(), 1, chunk.size(), output)) {
    packageList.insert(packageList.end(), chunk.data(), chunk.data() + size);
  }
  if (pclose(output) != 0) sim::Fatal("the test's form set does not compile");
  close(input);
  return packageList;
}

std::vector<uint8_t> FormsPackageOf(ByteSpan packageList) {
  const ByteSpan packages = packageList.subspan(sizeof(efi::HiiPackageListHeader));
  return {packages.begin(), packages.begin() + ReadAt<efi::HiiPackageHeader>(packages)->length()};
}

FormDriver::FormDriver(const std::vector<uint8_t>& packageList) : HiiConfigAccessProtocol{Extract, Route, Answer} {
  static uint32_t drivers = 0;
  sim::Machine::Get();
  path_.Append({efi::NodeKind::kHardwareVendor, ByteWriter{}.Write(kTestFormSetGuid).U32(++drivers).bytes()});
  driver_ = *InstallProtocol(*const_cast<efi::DevicePathProtocol*>(path_.get()));
  IgnoreError(InstallProtocol<HiiConfigAccessProtocol>(*this, driver_));
  ASSERT(Database()->NewPackageList(Database(), AsHeader(packageList), driver_, &handle_) == Status::kSuccess);
}

void FormDriver::Update(const std::vector<uint8_t>& packageList) {
  ASSERT(Database()->UpdatePackageList(Database(), handle_, AsHeader(packageList)) == Status::kSuccess);
}

void FormDriver::Remove() {
  if (!driver_) return;
  IgnoreError(sim::The<sim::HiiDatabase>().RemovePackageList(nullptr, handle_));
  IgnoreError(UninstallProtocol<HiiConfigAccessProtocol>(*this, driver_));
  IgnoreError(UninstallProtocol(*const_cast<efi::DevicePathProtocol*>(path_.get()), std::exchange(driver_, nullptr)));
}

std::vector<efi::BrowserAction> FormDriver::ActionsOn(efi::QuestionId question) const {
  std::vector<efi::BrowserAction> actions;
  for (const Call& call : calls) {
    if (call.question == question) actions.push_back(call.action);
  }
  return actions;
}

std::vector<uint8_t>& FormDriver::BufferFor(TextView configuration) {
  const TextView digits = Field(configuration, u"&NAME=");
  Text name;
  for (size_t i = 0; i < digits.size(); i += 4) name += static_cast<char16_t>(Hex(digits.substr(i, 4)));
  std::vector<uint8_t>& buffer = buffers[name];
  buffer.resize(
      std::max(buffer.size(), Hex(Field(configuration, u"&OFFSET=")) + Hex(Field(configuration, u"&WIDTH="))));
  return buffer;
}

Status FormDriver::Extract(HiiConfigAccessProtocol* protocol, const char16_t* request, const char16_t** progress,
                           char16_t** results) {
  auto& self = *static_cast<FormDriver*>(protocol);
  self.requests.push_back(request);
  if (self.onExtract) TRY(self.onExtract());
  const Text element{FirstElement(request)};
  if (IsBlock(element)) {
    const std::vector<uint8_t>& buffer = self.BufferFor(request);
    return Routing()->BlockToConfig(Routing(), request, buffer.data(), buffer.size(), results, progress);
  }
  const Text response = request + (u'=' + self.nameValues[element]) + u'\0';
  *results = reinterpret_cast<char16_t*>(TRY(Buffer::CopyOf(ElementBytes(response))).Release());
  return Status::kSuccess;
}

Status FormDriver::Route(HiiConfigAccessProtocol* protocol, const char16_t* configuration, const char16_t** progress) {
  auto& self = *static_cast<FormDriver*>(protocol);
  self.routed.push_back(configuration);
  if (self.onRoute) TRY(self.onRoute());
  const TextView element = FirstElement(configuration);
  if (IsBlock(element)) {
    std::vector<uint8_t>& buffer = self.BufferFor(configuration);
    size_t size = buffer.size();
    return Routing()->ConfigToBlock(Routing(), configuration, buffer.data(), &size, progress);
  }
  self.nameValues[Text{element.substr(0, element.find(u'='))}] = Field(element, u"=");
  return Status::kSuccess;
}

Status FormDriver::Answer(HiiConfigAccessProtocol* protocol, efi::BrowserAction action, efi::QuestionId question,
                          efi::IfrType type, efi::IfrTypeValue* value, efi::BrowserActionRequest* request) {
  auto& self = *static_cast<FormDriver*>(protocol);
  Call call{action, question, type, NumberOf(type, *value)};
  if (sim::PackageList* list = sim::The<sim::HiiDatabase>().Find(self.handle_); list && type == efi::IfrType::kString) {
    const auto& texts = list->strings.front().texts;
    if (const auto found = texts.find(static_cast<efi::StringId>(call.value)); found != texts.end())
      call.text = found->second;
  }
  self.calls.push_back(call);
  if (self.onCallback) return self.onCallback(call, *value, *request);
  return action >= efi::BrowserAction::kDefaultStandard ? Status::kUnsupported : Status::kSuccess;
}

}  // namespace zorv::test
