#include "board/emulator/dram_registers.h"

#include <algorithm>

#include "base/firmware.h"
#include "base/result.h"
#include "uefi/board/config_space.h"

namespace zorv::board {
namespace {

constexpr int kPageBits = 12;
constexpr int kBitsPerLevel = 9;
constexpr int kTopLevelShift = 39;
constexpr size_t kEntryCount = 1 << kBitsPerLevel;

// The parts of an entry in a page table.
constexpr uint64_t kPresent = 0x01;
constexpr uint64_t kPresentAndWritable = 0x03;
constexpr uint64_t kLargePage = 0x80;
constexpr uint64_t kAddressMask = 0x000FFFFFFFFFF000;

// The firmware keeps its page tables read-only.
class WriteProtectionLifted {
 public:
  WriteProtectionLifted() {
    constexpr uint64_t kWriteProtect = 1 << 16;
    asm volatile("mov %%cr0, %0" : "=r"(control_));
    asm volatile("mov %0, %%cr0" : : "r"(control_ & ~kWriteProtect) : "memory");
  }
  WriteProtectionLifted(const WriteProtectionLifted&) = delete;
  ~WriteProtectionLifted() { asm volatile("mov %0, %%cr0" : : "r"(control_) : "memory"); }

 private:
  uint64_t control_ = 0;
};

uint64_t* TableAt(uint64_t entry) { return reinterpret_cast<uint64_t*>(entry & kAddressMask); }

// Reserved, because a loader goes on using these page tables after it has left the boot services.
Result<uint64_t> AllocateZeroedPage() {
  efi::PhysicalAddress page = 0;
  TRY(Boot().AllocatePages(efi::AllocateType::kAnyPages, efi::MemoryType::kReserved, 1, &page));
  std::fill_n(TableAt(page), kEntryCount, 0);
  return page;
}

// Replaces a large page by a table of smaller ones, each 2^shift bytes, that map the same.
Status Split(uint64_t& entry, int shift) {
  const uint64_t table = TRY(AllocateZeroedPage());
  const uint64_t first = shift == kPageBits ? entry & ~kLargePage : entry;
  for (uint64_t index = 0; index < kEntryCount; ++index) TableAt(table)[index] = first + (index << shift);
  entry = table | kPresentAndWritable;
  return Status::kSuccess;
}

Status MapRamAt(uint64_t address) {
  uint64_t root = 0;
  asm volatile("mov %%cr3, %0" : "=r"(root));
  uint64_t* entry = &root;
  for (int shift = kTopLevelShift; shift >= kPageBits; shift -= kBitsPerLevel) {
    if (*entry & kLargePage) TRY(Split(*entry, shift));
    entry = TableAt(*entry) + (address >> shift) % kEntryCount;
    if (!(*entry & kPresent)) return Status::kNotFound;
  }
  *entry = TRY(AllocateZeroedPage()) | kPresentAndWritable;
  // Loading the root again makes the processor forget the old translations.
  asm volatile("mov %0, %%cr3" : : "r"(root) : "memory");
  return Status::kSuccess;
}

}  // namespace

Status MapDramRegisters() {
  const WriteProtectionLifted writable;
  TRY(MapRamAt(efi::kAddressMapRegisters));
  return MapRamAt(efi::kDramRegisters);
}

}  // namespace zorv::board
