// The CPU seam: all that the program does to the machine without a UEFI service. base/runtime/ has the real
// instructions, and the simulator its own.
#pragma once

#include <cstdint>

namespace zorv::cpu {

struct CpuidResult {
  uint32_t eax, ebx, ecx, edx;
};

uint8_t In8(uint16_t port);
uint16_t In16(uint16_t port);
uint32_t In32(uint16_t port);
void Out8(uint16_t port, uint8_t value);
void Out16(uint16_t port, uint16_t value);
void Out32(uint16_t port, uint32_t value);

// Memory-mapped registers and other fixed physical addresses.
uint8_t Read8(uint64_t address);
uint16_t Read16(uint64_t address);
uint32_t Read32(uint64_t address);
void Write8(uint64_t address, uint8_t value);
void Write16(uint64_t address, uint16_t value);
void Write32(uint64_t address, uint32_t value);

uint64_t ReadMsr(uint32_t index);
void WriteMsr(uint32_t index, uint64_t value);
CpuidResult Cpuid(uint32_t leaf, uint32_t subleaf = 0);
uint64_t ReadTimeStamp();

// Sets xmm0-15 to zero, so that no copy of a secret stays behind in them.
void ClearVectorRegisters();

// Belongs in every loop that waits for an event callback to change something. Also a compiler barrier.
void Pause();

// Stops for ever.
[[noreturn]] void Halt();

}  // namespace zorv::cpu
