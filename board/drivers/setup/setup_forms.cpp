#include "board/drivers/setup/setup_forms.h"

#include "base/format.h"
#include "base/protocols.h"
#include "base/singleton.h"
#include "board/drivers/setup/form_set_driver.h"
#include "board/drivers/setup/profiles.h"
#include "board/setup_form.h"
#include "settings/product.h"
#include "uefi/board/board_data.h"
#include "uefi/board/hardware_monitor.h"
#include "uefi/driver_health.h"
#include "uefi/hii_form_browser.h"

namespace zorv::board {
namespace {

using namespace setup_form;
using efi::BrowserAction, efi::HardwareMonitorProtocol, efi::SensorId;

constexpr FormStore kBufferStores[] = {kTuningStore, kSecureKeysStore};
constexpr char16_t kUnknown[] = u"N/A";

Text Temperature(HardwareMonitorProtocol& monitor, SensorId sensor) {
  return Format(u"%d \u00B0C", monitor.GetTemperature(sensor) / 10);
}

Text FanSpeed(HardwareMonitorProtocol& monitor, SensorId sensor) {
  const int32_t speed = monitor.GetFanSpeed(sensor);
  return speed > 0 ? Format(u"%d RPM", speed) : kUnknown;
}

Text Voltage(HardwareMonitorProtocol& monitor, SensorId sensor) {
  const int32_t millivolts = monitor.GetVoltage(sensor);
  return Format(u"%d.%03d V", millivolts / 1000, millivolts % 1000);
}

struct Reading {
  efi::QuestionId question;
  efi::StringId text;
  SensorId sensor;
  Text (*read)(HardwareMonitorProtocol&, SensorId);
};

constexpr Reading kReadings[] = {
    {kCpuTemperatureQuestion, kCpuTemperatureText, SensorId::kProcessorTemperature, Temperature},
    {kBoardTemperatureQuestion, kBoardTemperatureText, SensorId::kBoardTemperature, Temperature},
    {kCpuFanSpeedQuestion, kCpuFanSpeedText, SensorId::kFirstFan, FanSpeed},
    {kChassisFanSpeedQuestion, kChassisFanSpeedText, SensorId::kSecondFan, FanSpeed},
    {kCoreVoltageQuestion, kCoreVoltageText, SensorId::kCoreVoltage, Voltage},
    {kRail3Question, kRail3Text, SensorId::kRail3V3, Voltage},
    {kRail5Question, kRail5Text, SensorId::kRail5V, Voltage},
    {kRail12Question, kRail12Text, SensorId::kRail12V, Voltage},
};

Text ProcessorName() {
  auto* names = LocateProtocol<efi::CpuNameProtocol>();
  const efi::CpuRecord* record = nullptr;
  return names && !IsError(names->GetCpuRecord(names, 0, &record)) ? Widen(record->name) : kUnknown;
}

Status ResetTimings() {
  auto* browser = LocateProtocol<efi::FormBrowser2Protocol>();
  if (!browser) return Status::kNotFound;
  char16_t allAuto[] = u"OFFSET=10&WIDTH=4&VALUE=00000000";
  size_t size = sizeof allAuto;
  const VariableName& tuning = kTuningStore.variable;
  return browser->BrowserCallback(browser, &size, allAuto, false, &tuning.vendor, tuning.name);
}

Status CountHealthDrivers() {
  const auto count = static_cast<uint16_t>(LocateHandles<efi::DriverHealthProtocol>().size());
  return SetVariable(kHealthDriverCountStore.variable, kHealthDriverCountStore.attributes, BytesOf(count));
}

class SetupForms final : public FormSetDriver {
 public:
  SetupForms() : FormSetDriver{kBufferStores} {}

 private:
  Status OnCallback(BrowserAction action, efi::QuestionId question, const efi::IfrTypeValue&) override {
    if (question == kOpeningQuestion && action == BrowserAction::kFormOpen) {
      DescribeBoard();
      return CountHealthDrivers();
    }
    if (question == kResetTimingsQuestion && action == BrowserAction::kChanged) return ResetTimings();
    // The screen tells the user of its own failures.
    if (question == kProfileToolQuestion && action == BrowserAction::kChanged) IgnoreError(RunProfileTool());
    for (const Reading& reading : kReadings) {
      if (reading.question == question && (action == BrowserAction::kRetrieve || action == BrowserAction::kChanging))
        Show(reading);
    }
    return Status::kSuccess;
  }

  void DescribeBoard() const {
    const auto* data = LocateProtocol<efi::BoardDataProtocol>();
    SetText(kModelText, Widen(settings::kModel));
    SetText(kVersionText, Widen(settings::kVersion));
    SetText(kBuildDateText, Widen(settings::kDate));
    SetText(kCpuNameText, ProcessorName());
    SetText(kCpuSpeedText, data ? Format(u"%d MHz", data->processorMhz) : kUnknown);
    SetText(kMemorySizeText, data ? Format(u"%d MB", data->memoryMegabytes) : kUnknown);
    SetText(kMemorySpeedText, data ? Format(u"%d MHz", data->memoryMhz) : kUnknown);
  }

  void Show(const Reading& reading) const {
    auto* monitor = LocateProtocol<HardwareMonitorProtocol>();
    SetText(reading.text, monitor ? reading.read(*monitor, reading.sensor) : kUnknown);
  }
};

}  // namespace

Status StartSetupForms() { return Singleton<SetupForms>().Publish(kFormSetGuid, kPackageList); }

}  // namespace zorv::board
