#include "post/health/driver_health.h"

#include "base/format.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "base/variables.h"
#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "engine/post_screen_client.h"
#include "engine/variables/cache.h"
#include "post/boot/path_names.h"
#include "strings/post.h"
#include "textui/setup/text_application.h"
#include "uefi/component_name.h"
#include "uefi/driver_health.h"

namespace zorv::post {
namespace {

using efi::DriverHealthProtocol;
using efi::HealthStatus;

constexpr VariableName kControllerCountVariable{u"DrvHealthCtrlCnt", "58279C2D-FB19-466E-B42E-CD437016DC25"_guid};

constexpr TextView kStateNames[] = {u"Healthy", u"Repair Required",    u"Configuration Required",
                                    u"Failed",  u"Reconnect Required", u"Reboot Required"};

struct Controller {
  Handle handle = nullptr;
  Handle child = nullptr;
  HealthStatus state{};
};

struct ChosenDriver {
  Handle handle = nullptr;
  std::vector<Controller> controllers;

  // Looked up at each use, because a reconnect may have unloaded it.
  DriverHealthProtocol* health() const { return handle ? HandleProtocol<DriverHealthProtocol>(handle) : nullptr; }
};

ChosenDriver& Chosen() { return Singleton<ChosenDriver>(); }

Handle NthDriver(size_t n) {
  const std::vector<Handle> drivers = LocateHandles<DriverHealthProtocol>();
  return n < drivers.size() ? drivers[n] : nullptr;
}

bool RefreshState(DriverHealthProtocol* health, Controller& controller) {
  return health && !IsError(health->GetHealthStatus(health, controller.handle, controller.child, &controller.state,
                                                    nullptr, nullptr));
}

Text WithState(const Text& name, HealthStatus state) {
  const size_t index = ToUnderlying(state);
  return index < std::size(kStateNames) ? Format(u"%s     %s", name, kStateNames[index]) : name;
}

// The driver's own name or, with a controller, that controller's, in the first language that the driver speaks.
std::optional<Text> AskForName(Handle driver, const Controller* controller = nullptr) {
  auto* names = HandleProtocol<efi::ComponentName2Protocol>(driver);
  if (!names || !names->supportedLanguages) return std::nullopt;
  const std::string_view languages = names->supportedLanguages;
  const std::string language{languages.substr(0, languages.find(';'))};
  const char16_t* name = nullptr;
  const Status status =
      controller ? names->GetControllerName(names, controller->handle, controller->child, language.c_str(), &name)
                 : names->GetDriverName(names, language.c_str(), &name);
  if (IsError(status) || !name) return std::nullopt;
  return name;
}

uintptr_t Number(Handle handle) { return reinterpret_cast<uintptr_t>(handle); }

Text JoinMessages(const efi::HealthMessage* messages) {
  constexpr size_t kMaxMessages = 16;
  constexpr size_t kMaxLength = 2048;
  Text text;
  for (size_t i = 0; messages && i < kMaxMessages && messages[i].handle; ++i) {
    if (messages[i].text == engine::kInvalidStringId) continue;
    if (const auto message = engine::HiiGetString(messages[i].handle, messages[i].text)) text += *message + u'\n';
  }
  return text.substr(0, kMaxLength);
}

Result<uint8_t> ShowBox(const Text& text, efi::MessageBoxType type) {
  return engine::ShowMessageBox(engine::EngineText(str::kDriverHealth), text, type);
}

bool UserAgrees(efi::StringId question) {
  return ShowBox(engine::EngineText(question), efi::MessageBoxType::kOkCancel).valueOr(efi::kNoAnswer) ==
         efi::kAnswerAccepted;
}

void LinkToForm(engine::ControlRecord& control, efi::HiiHandle form) {
  for (const engine::PagePtr& page : engine::Database().pages) {
    if (page->handle != form) continue;
    control.destination = page->number;
    page->root = false;
    page->parent = control.page;
    if (auto* text = textui::TextApplication::Current()) IgnoreError(text->RebuildPage(page->number));
    return;
  }
}

// A row that asked for configuration leads to the form the driver names, whatever the state has become since.
void ShowReport(DriverHealthProtocol& health, Controller controller, engine::ControlRecord& control) {
  const bool askedForConfiguration = controller.state == HealthStatus::kConfigurationRequired;
  efi::HealthMessage* messages = nullptr;
  efi::HiiHandle form = nullptr;
  if (IsError(
          health.GetHealthStatus(&health, controller.handle, controller.child, &controller.state, &messages, &form))) {
    return;
  }
  const Text text = JoinMessages(PoolPtr<efi::HealthMessage>{messages}.get());
  if (!text.empty()) IgnoreError(ShowBox(text, efi::MessageBoxType::kOk));
  if ((askedForConfiguration || controller.state == HealthStatus::kConfigurationRequired) && form) {
    LinkToForm(control, form);
  }
}

Status Repair(DriverHealthProtocol& health, const Controller& controller) {
  return health.Repair(&health, controller.handle, controller.child, nullptr);
}

void Reconnect(Handle controller) {
  IgnoreError(Boot().DisconnectController(controller, nullptr, nullptr));
  IgnoreError(Boot().ConnectController(controller, nullptr, nullptr, true));
}

// One restart then serves every repair that needs one.
void RepairAllAndReboot(DriverHealthProtocol& health) {
  for (const Controller& controller : std::exchange(Chosen().controllers, {})) {
    if (controller.state == HealthStatus::kRepairRequired) IgnoreError(Repair(health, controller));
  }
  Runtime().ResetSystem(efi::ResetType::kCold, Status::kSuccess, 0, nullptr);
}

}  // namespace

std::optional<Text> GetDriverHealthDriverText(size_t driver) {
  const Handle handle = NthDriver(driver);
  if (!handle) return std::nullopt;
  const DevicePath path = DevicePath::Of(handle);
  const Text name = AskForName(handle).value_or(path.empty() ? Format(u"Driver At Handle %x", Number(handle))
                                                             : BootDevicePathToText(path));
  Controller overall;
  return RefreshState(HandleProtocol<DriverHealthProtocol>(handle), overall) ? WithState(name, overall.state) : name;
}

Status RefreshDriverHealthList(size_t driver) {
  ChosenDriver& chosen = Chosen() = {NthDriver(driver), {}};
  DriverHealthProtocol* health = chosen.health();
  const auto addIfKnown = [&](Controller controller) {
    if (!RefreshState(health, controller)) return false;
    chosen.controllers.push_back(controller);
    return true;
  };
  const std::vector<Handle> handles = AllHandles();
  for (const Handle handle : handles) {
    if (!addIfKnown({handle})) continue;
    for (const Handle child : handles) addIfKnown({handle, child});
  }
  TRY(SetVariable(kControllerCountVariable, efi::kVariableBootService, BytesOf(uint64_t{chosen.controllers.size()})));
  engine::ReloadEditVariable(engine::slot::kHealthControllerCount);
  return Status::kSuccess;
}

std::optional<Text> GetDriverHealthControllerText(size_t entry) {
  ChosenDriver& chosen = Chosen();
  if (entry >= chosen.controllers.size()) return std::nullopt;
  Controller& controller = chosen.controllers[entry];
  if (!RefreshState(chosen.health(), controller)) return std::nullopt;
  const Text numbers = Format(u"Controller %x Child %x", Number(controller.handle), Number(controller.child));
  return WithState(AskForName(chosen.handle, &controller).value_or(numbers), controller.state);
}

void ProcessDriverHealthEntry(engine::ControlRecord& control, size_t entry) {
  DriverHealthProtocol* health = Chosen().health();
  if (!health || entry >= Chosen().controllers.size() || !LocateProtocol<efi::PostScreenProtocol>()) return;
  const Controller controller = Chosen().controllers[entry];
  switch (controller.state) {
    case HealthStatus::kRepairRequired:
      if (!IsError(Repair(*health, controller))) ShowReport(*health, controller, control);
      break;
    case HealthStatus::kReconnectRequired:
      if (UserAgrees(str::kProceedWithReconnect)) Reconnect(controller.handle);
      break;
    case HealthStatus::kRebootRequired:
      if (UserAgrees(str::kProceedWithReboot)) RepairAllAndReboot(*health);
      break;
    default:
      ShowReport(*health, controller, control);
  }
}

}  // namespace zorv::post
