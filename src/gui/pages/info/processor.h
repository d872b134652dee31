// Which processor is in the socket, as far as the pages need to know.
#pragma once

#include <cstdint>

namespace zorv::gui {

// The board's number for the processor's generation. 1 has its memory controller in configuration space, and 2 to 5
// have theirs on the system management network. 0 when the board does not say.
uint8_t ReadProcessorKindCode();

// True for the one model of the earlier generations that has no power-saving profile.
bool CpuSignatureMatches();

struct ProcessorIdentity {
  uint32_t signature;  // Family and extended model, in the places that CPUID gives them.
  uint32_t package;

  bool operator==(const ProcessorIdentity&) const = default;
};

ProcessorIdentity IdentifyProcessor();

}  // namespace zorv::gui
