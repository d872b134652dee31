#include "board/drivers/setup/setup_forms.h"

#include "base/byte_reader.h"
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

// A question that offers the options Boot#### or Driver#### by number. One whose text is empty is not offered.
struct DeletionList {
  efi::QuestionId question;
  const char16_t* variableFormat;
  efi::StringId firstText;
};

constexpr size_t kDeletableCount = kBootOptionNameCount;
static_assert(kDriverOptionNameCount == kDeletableCount);

constexpr DeletionList kDeletionLists[] = {
    {kDeleteBootOptionQuestion, u"Boot%04X", kBootOptionNameText},
    {kDeleteDriverOptionQuestion, u"Driver%04X", kDriverOptionNameText},
};

// A legacy option stands for a whole kind of device, and cannot be deleted.
Result<Text> DeletableOptionName(const Text& variableName) {
  const Buffer option = TRY(GetVariableAlloc({variableName.c_str(), efi::kGlobalVariableGuid}));
  ByteReader in{option};
  TRY(in.Skip(sizeof(uint32_t) + sizeof(uint16_t)));
  const Text description = TRY(in.Utf16z());
  if (TRY(in.Read<efi::NodeType>()) == efi::NodeType::kBbs) return Status::kUnsupported;
  return description.empty() ? variableName : description;
}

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
  Status OnCallback(BrowserAction action, efi::QuestionId question, const efi::IfrTypeValue& value) override {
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
    for (const DeletionList& list : kDeletionLists) {
      if (list.question != question) continue;
      // Setup sends this at its start and after a discard, which brings deleted options back.
      if (action == BrowserAction::kRetrieve) Fill(list);
      if (action == BrowserAction::kChanged && value.u16 < kDeletableCount) SetText(list.firstText + value.u16, {});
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

  void Fill(const DeletionList& list) const {
    for (uint16_t number = 0; number < kDeletableCount; ++number) {
      SetText(list.firstText + number, DeletableOptionName(Format(list.variableFormat, number)).valueOr({}));
    }
  }
};

}  // namespace

Status StartSetupForms() { return Singleton<SetupForms>().Publish(kFormSetGuid, kPackageList); }

}  // namespace zorv::board
