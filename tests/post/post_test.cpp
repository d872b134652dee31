#include "tests/post/post_test.h"

#include "base/cpu.h"
#include "board/drivers/console.h"
#include "board/drivers/drivers.h"
#include "driver/entry.h"
#include "engine/hooks.h"
#include "engine/lifecycle.h"
#include "engine/state.h"
#include "post/boot/legacy_order.h"
#include "post/flow/setup_entry.h"
#include "sim/hii/firmware_volume.h"
#include "uefi/board/post_screen.h"

namespace zorv::test {

// Longer than it takes to reach the first real wait.
constexpr Duration kMoment = 20ms;

PostTest::PostTest() {
  machine.ConnectConsoles();
  sim::The<sim::FirmwareVolume>().LoadSetupImage();
  board::StartDrivers();
  SetTimeout(1);
  SetQuietBoot(0);
}

LoadOption PostTest::AddOption(uint16_t number, const Text& name, uint32_t attributes, Bytes optionalData) {
  const LoadOption option{name, EfiFileDevicePath(nullptr, name), attributes, std::move(optionalData)};
  AddOption(number, option);
  AddImage(option.path, name);
  return option;
}

void PostTest::AddOption(uint16_t number, const LoadOption& option) {
  PutGlobal(Format(u"Boot%04X", number), option.Encode());
  std::vector<uint16_t> order = OrderIn(u"BootOrder");
  order.push_back(number);
  PutOrder(u"BootOrder", order);
}

void PostTest::AddImage(const DevicePath& path, const Text& name) {
  images.Add(path, [this, name](Handle image) {
    const auto* loaded = HandleProtocol<efi::LoadedImageProtocol>(image);
    const ByteSpan options{static_cast<const uint8_t*>(loaded->loadOptions), loaded->loadOptionsSize};
    started.push_back({name, OrderIn(u"BootCurrent"), ToBytes(options)});
    if (whileStarting) whileStarting();
    return imageResult;
  });
}

sim::LegacyBios& PostTest::AddLegacyDisks(uint16_t number) {
  constexpr efi::BbsDeviceType kType = efi::BbsDeviceType::kHardDisk;
  sim::LegacyBios& bios = sim::The<sim::LegacyBios>();
  post::LegacyDevOrderGroup group{ToUnderlying(kType), {}};
  for (const std::string_view name : {"Disk A", "Disk B", "Disk C"}) {
    group.entries.push_back(bios.AddDevice(kType, name, HandleWithPath(EfiFileDevicePath(nullptr, Widen(name)))));
  }
  ByteWriter value;
  group.WriteTo(value);
  variables.Put(post::kLegacyDevOrderVariable, value.bytes());
  AddOption(number, LoadOption{u"Hard Drive", BbsPath(kType)});
  return bios;
}

void PostTest::PatchVariable(TextView name, size_t offset, ByteSpan bytes) {
  sim::VariableStore::Variable variable = *variables.Find(name);
  CopyBytes(MutableByteSpan{variable.value}.subspan(offset), bytes);
  variables.Put({variable.name.c_str(), variable.vendor}, variable.value, variable.attributes);
}

void PostTest::StartDriver() {
  ASSERT_OK(driver::DriverEntry(machine.imageHandle(), machine.systemTable()));
  post::Post().runGraphicalSetup = RunSetup;
  ASSERT_OK(board::StartConsoleControl());
}

void PostTest::ShowPostScreen() {
  Start([this] { StartDriver(); });
  processor.RunFor(kMoment);
}

void PostTest::PowerOn() {
  Start([this] {
    if (!engine::State().postScreenReady) StartDriver();
    bootFlowResult = LocateProtocol<efi::PostScreenProtocol>()->EnterSetupOrBoot();
  });
  processor.RunFor(kMoment);
}

Status PostTest::RunSetup() {
  ++setupRuns;
  engine::State().enterSetupRequested = false;
  post::SignalSetupEntered();
  if (engine::State().postStatus != engine::PostStatus::kBootMenu) {
    engine::State().postStatus = engine::PostStatus::kGraphicalSetup;
  }
  TRY(engine::OpenFormSets());
  engine::Hooks().setupInit();
  engine::Hooks().setupInitLate();
  for (inSetup = true; inSetup;) cpu::Pause();
  engine::ExitEngine();
  return Status::kSuccess;
}

bool PostTest::RunUntilSetup() {
  return processor.RunUntil([] { return inSetup; }, 15s);
}

void PostTest::EnterSetup() {
  keyboard.Queue(Key::kDelete);
  PowerOn();
  ASSERT_TRUE(RunUntilSetup());
}

void PostTest::LeaveSetup() {
  inSetup = false;
  processor.RunFor(100ms);
}

std::vector<Text> PostTest::StartedNames() const {
  std::vector<Text> names;
  for (const Started& image : started) names.push_back(image.name);
  return names;
}

bool PostTest::WasReported(uint32_t type, uint32_t value) const {
  return std::ranges::count(statusLog.codes(), sim::StatusLog::Code{type, value}) > 0;
}

bool PostTest::MemoryHolds(std::string_view password) const {
  std::string upper{password};
  std::ranges::transform(upper, upper.begin(), [](char c) { return static_cast<char>(AsciiUpper(c)); });
  for (const std::string_view text : {password, std::string_view{upper}}) {
    const Text wide = Widen(text);
    for (const ByteSpan form : {ElementBytes(text), ElementBytes(wide)}) {
      if (pool.Holds(form) || processor.StackHolds(form)) return true;
    }
  }
  return false;
}

Handle HandleWithPath(const DevicePath& path) {
  static std::deque<DevicePath> paths;
  return *InstallProtocol(*const_cast<efi::DevicePathProtocol*>(paths.emplace_back(path).get()));
}

}  // namespace zorv::test
