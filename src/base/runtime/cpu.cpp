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

void ClearVectorRegisters() {
  asm volatile(
      "pxor %%xmm0, %%xmm0\n pxor %%xmm1, %%xmm1\n pxor %%xmm2, %%xmm2\n pxor %%xmm3, %%xmm3\n"
      "pxor %%xmm4, %%xmm4\n pxor %%xmm5, %%xmm5\n pxor %%xmm6, %%xmm6\n pxor %%xmm7, %%xmm7\n"
      "pxor %%xmm8, %%xmm8\n pxor %%xmm9, %%xmm9\n pxor %%xmm10, %%xmm10\n pxor %%xmm11, %%xmm11\n"
      "pxor %%xmm12, %%xmm12\n pxor %%xmm13, %%xmm13\n pxor %%xmm14, %%xmm14\n pxor %%xmm15, %%xmm15\n"
      :
      :
      : "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "xmm10", "xmm11", "xmm12",
        "xmm13", "xmm14", "xmm15");
}

void Pause() { asm volatile("pause" : : : "memory"); }

void Halt() {
  for (;;) asm volatile("cli; hlt");
}

}  // namespace zorv::cpu
