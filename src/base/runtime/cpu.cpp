// The CPU seam on real hardware.
#include "base/cpu.h"

namespace zorv::cpu {
namespace {

template <typename T>
T In(uint16_t port) {
  T value;
  asm volatile("in %1, %0" : "=a"(value) : "d"(port) : "memory");
  return value;
}

template <typename T>
void Out(uint16_t port, T value) {
  asm volatile("out %0, %1" : : "a"(value), "d"(port) : "memory");
}

template <typename T>
volatile T& Register(uint64_t address) {
  return *reinterpret_cast<volatile T*>(address);
}

}  // namespace

uint8_t In8(uint16_t port) { return In<uint8_t>(port); }
uint16_t In16(uint16_t port) { return In<uint16_t>(port); }
uint32_t In32(uint16_t port) { return In<uint32_t>(port); }
void Out8(uint16_t port, uint8_t value) { Out(port, value); }
void Out16(uint16_t port, uint16_t value) { Out(port, value); }
void Out32(uint16_t port, uint32_t value) { Out(port, value); }

uint8_t Read8(uint64_t address) { return Register<uint8_t>(address); }
uint16_t Read16(uint64_t address) { return Register<uint16_t>(address); }
uint32_t Read32(uint64_t address) { return Register<uint32_t>(address); }
void Write8(uint64_t address, uint8_t value) { Register<uint8_t>(address) = value; }
void Write16(uint64_t address, uint16_t value) { Register<uint16_t>(address) = value; }
void Write32(uint64_t address, uint32_t value) { Register<uint32_t>(address) = value; }

uint64_t ReadMsr(uint32_t index) {
  uint32_t low, high;
  asm volatile("rdmsr" : "=a"(low), "=d"(high) : "c"(index));
  return uint64_t{high} << 32 | low;
}

void WriteMsr(uint32_t index, uint64_t value) {
  asm volatile("wrmsr" : : "c"(index), "a"(static_cast<uint32_t>(value)), "d"(static_cast<uint32_t>(value >> 32)));
}

CpuidResult Cpuid(uint32_t leaf, uint32_t subleaf) {
  CpuidResult result;
  asm volatile("cpuid"
               : "=a"(result.eax), "=b"(result.ebx), "=c"(result.ecx), "=d"(result.edx)
               : "a"(leaf), "c"(subleaf));
  return result;
}

uint64_t ReadTimeStamp() { return __builtin_ia32_rdtsc(); }

void Pause() { asm volatile("pause" : : : "memory"); }

void Halt() {
  for (;;) asm volatile("cli; hlt");
}

}  // namespace zorv::cpu
