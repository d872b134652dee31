// The registers in which the processor's memory controller holds the DRAM settings in effect.
#pragma once

#include <algorithm>

#include "base/text.h"
#include "uefi/types.h"

namespace zorv::gui {

enum class MemoryChannel : uint8_t { kA, kB };

class MemoryController {
 public:
  virtual bool HasMemory(MemoryChannel channel) const = 0;
  // A key is the string id of the prompt of the question that sets the value.
  virtual bool Knows(efi::StringId key) const = 0;
  // Five characters wide. Empty for an unknown key, and when the controller does not answer.
  virtual Text Read(efi::StringId key, MemoryChannel channel) const = 0;

 protected:
  ~MemoryController() = default;
};

// One set of registers in configuration space, switched between the channels.
const MemoryController& ConfigSpaceMemoryController();

// A block of registers for each channel, on the system management network.
enum class BlockOrder { kStraight, kSwapped };
const MemoryController& UnifiedMemoryController(BlockOrder order);

struct RegisterField {
  efi::StringId key;
  uint32_t offset;
  uint32_t mask;
  uint8_t shift = 0;

  uint32_t Extract(uint32_t contents) const { return contents >> shift & mask; }
};

// Null when no row has the key.
template <typename Row, size_t kCount>
const Row* FindRow(const Row (&rows)[kCount], efi::StringId key) {
  const Row* row = std::find_if(rows, rows + kCount, [key](const Row& each) { return each.key == key; });
  return row == rows + kCount ? nullptr : row;
}

}  // namespace zorv::gui
