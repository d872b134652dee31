/*
 * Serves the firmware's port, register, MSR and CPUID accesses from the maps of the simulated
 * board, and its timing calls from the virtual clock. The 8 and 16-bit accesses go through the
 * 32-bit ones to a RegisterSpace, which keeps the value, logs writes and calls the hooks. Reading
 * the time stamp and pausing both move the clock, so timers can fire inside them.
 */
#include "sim/core/chipset.h"

#include "sim/core/events.h"
#include "sim/core/processor.h"
#include "sim/machine.h"

namespace zorv::sim {

// The stored value is looked up even when onRead answers, and a register not yet stored gets an
// entry of 0.
uint64_t RegisterSpace::Read(uint64_t address) {
  return (onRead ? onRead(address) : std::nullopt).value_or(values_[address]);
}

void RegisterSpace::Write(uint64_t address, uint64_t value) {
  values_[address] = value;
  writes_.push_back({address, value});
  // Called last, so the hook finds the new value already stored and may replace it through
  // operator[].
  if (onWrite) onWrite(address, value);
}

}  // namespace zorv::sim

namespace zorv::cpu {
namespace {

using sim::The;

constexpr uint16_t kResetControlPort = 0xCF9;
constexpr uint8_t kResetCpu = 0x04;
// 3 GHz.
constexpr uint64_t kCyclesPerClockUnit = 300;

sim::Chipset& Board() { return The<sim::Chipset>(); }

}  // namespace

uint8_t In8(uint16_t port) { return static_cast<uint8_t>(In32(port)); }
uint16_t In16(uint16_t port) { return static_cast<uint16_t>(In32(port)); }
uint32_t In32(uint16_t port) { return static_cast<uint32_t>(Board().ports.Read(port)); }

void Out8(uint16_t port, uint8_t value) {
  Out32(port, value);
  if (port == kResetControlPort && (value & kResetCpu)) The<sim::Processor>().Reset(std::nullopt);
}
void Out16(uint16_t port, uint16_t value) { Out32(port, value); }
void Out32(uint16_t port, uint32_t value) { Board().ports.Write(port, value); }

uint8_t Read8(uint64_t address) { return static_cast<uint8_t>(Read32(address)); }
uint16_t Read16(uint64_t address) { return static_cast<uint16_t>(Read32(address)); }
uint32_t Read32(uint64_t address) { return static_cast<uint32_t>(Board().memory.Read(address)); }
// Replaces the whole register: with no hooks set, Write32 of 0x12345678 and then Write8 of 0xAB at
// the same address make Read32 give 0xAB.
void Write8(uint64_t address, uint8_t value) { Write32(address, value); }
void Write16(uint64_t address, uint16_t value) { Write32(address, value); }
void Write32(uint64_t address, uint32_t value) { Board().memory.Write(address, value); }

uint64_t ReadMsr(uint32_t index) { return Board().msrs.Read(index); }
void WriteMsr(uint32_t index, uint64_t value) { Board().msrs.Write(index, value); }
CpuidResult Cpuid(uint32_t leaf, uint32_t) { return Board().cpuid[leaf]; }

uint64_t ReadTimeStamp() {
  // Each read costs 1us, so a loop that waits for the counter to rise can end. That is 10 clock
  // units of 100ns, or 3000 cycles.
  The<sim::Events>().Busy(1us);
  return static_cast<uint64_t>(The<sim::Events>().now().count()) * kCyclesPerClockUnit;
}

// The host's registers hold the simulated program's data too, so they are cleared the same way.
void ClearVectorRegisters() {
#if defined(__x86_64__)
  asm volatile(
      "pxor %%xmm0, %%xmm0\n pxor %%xmm1, %%xmm1\n pxor %%xmm2, %%xmm2\n pxor %%xmm3, %%xmm3\n"
      "pxor %%xmm4, %%xmm4\n pxor %%xmm5, %%xmm5\n pxor %%xmm6, %%xmm6\n pxor %%xmm7, %%xmm7\n"
      "pxor %%xmm8, %%xmm8\n pxor %%xmm9, %%xmm9\n pxor %%xmm10, %%xmm10\n pxor %%xmm11, %%xmm11\n"
      "pxor %%xmm12, %%xmm12\n pxor %%xmm13, %%xmm13\n pxor %%xmm14, %%xmm14\n pxor %%xmm15, %%xmm15\n"
      :
      :
      : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", "xmm11", "xmm12",
        "xmm13", "xmm14", "xmm15");
#endif
}

void Pause() { The<sim::Events>().Idle(1ms); }

void Halt() { The<sim::Processor>().Halt(); }

}  // namespace zorv::cpu
