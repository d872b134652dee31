#include "board/drivers/sensors/system_info.h"

#include "base/cpu.h"
#include "base/protocols.h"
#include "board/drivers/sensors/operating_point.h"
#include "uefi/board/board_data.h"
#include "uefi/board/board_register.h"
#include "uefi/board/chipset_info.h"
#include "uefi/board/config_space.h"
#include "uefi/board/memory_info.h"

namespace zorv::board {
namespace {

constexpr efi::CpuRecord kProcessor{.reserved = {}, .name = "Reference Q4 Quad-Core Processor"};
// The kind whose memory controller is in configuration space.
constexpr uint8_t kProcessorKind = 1;
constexpr uint32_t kBaseClockMhz = 100;
// Device 2, function 4.
constexpr efi::ChipsetRecord kChipset{.reserved = {}, .rootPort = 3};

constexpr uint8_t kModuleCount = 2;
constexpr uint32_t kModuleMegabytes = 8192;

Status EFIAPI GetCpuRecord(efi::CpuNameProtocol*, size_t processor, const efi::CpuRecord** record) {
  if (processor != 0 || !record) return Status::kInvalidParameter;
  *record = &kProcessor;
  return Status::kSuccess;
}

Status EFIAPI GetModule(uint8_t slot, efi::MemoryModuleRecord* module) {
  if (slot >= kModuleCount || !module) return Status::kInvalidParameter;
  *module = {.text = u"Reference", .megabytes = kModuleMegabytes, .mhz = GetOperatingPoint().memoryMhz};
  return Status::kSuccess;
}

Status EFIAPI ReadRegister(efi::BoardRegisterProtocol*, uint16_t index, uint8_t* value) {
  if (index != efi::BoardRegisterProtocol::kProcessorKind || !value) return Status::kInvalidParameter;
  *value = kProcessorKind;
  return Status::kSuccess;
}

// Both channels have the same module, so they share these registers.
void ProgramMemoryController(DramTimings timings) {
  constexpr uint64_t kModuleBase = efi::kDramRegisters + 0x40;
  constexpr uint32_t kModuleEnabled = 1;
  constexpr uint64_t kMainTimings = efi::kDramRegisters + 0x200;
  cpu::Write32(kModuleBase, kModuleEnabled);
  cpu::Write32(kMainTimings, __builtin_bit_cast(uint32_t, timings));
}

}  // namespace

Status StartSystemInfo() {
  const OperatingPoint& point = GetOperatingPoint();
  ProgramMemoryController(point.timings);

  static efi::BoardDataProtocol data{.processorMhz = point.ratio * kBaseClockMhz,
                                     .baseClock = kBaseClockMhz * 10,
                                     .ratio = point.ratio * 1000,
                                     .memoryMhz = point.memoryMhz,
                                     .memoryMegabytes = kModuleCount * kModuleMegabytes};
  static efi::CpuNameProtocol names{GetCpuRecord};
  static efi::MemoryInfoProtocol memory{GetModule};
  static efi::BoardRegisterProtocol registers{nullptr, ReadRegister};
  static efi::ChipsetInfoProtocol chipset{{}, &kChipset};

  const Handle handle = TRY(InstallProtocol(data));
  TRY(InstallProtocol(names, handle));
  TRY(InstallProtocol(memory, handle));
  TRY(InstallProtocol(registers, handle));
  return InstallProtocol(chipset, handle).status();
}

}  // namespace zorv::board
