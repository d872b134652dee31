#include "sim/core/pool.h"

#include <cstdlib>
#include <cstring>

#include "sim/machine.h"

namespace zorv::sim {
namespace {

constexpr size_t kPoolAlignment = 8;

}  // namespace

bool Pool::Holds(ByteSpan pattern) const {
  return std::any_of(blocks_.begin(), blocks_.end(), [&](const auto& block) {
    return memmem(block.first, block.second, pattern.data(), pattern.size()) != nullptr;
  });
}

Status Pool::Allocate(size_t size, size_t alignment, void** buffer) {
  if (!buffer) return Status::kInvalidParameter;
  if (beforeAllocation) TRY(beforeAllocation(size));
  if (size > largestBlock_ || posix_memalign(buffer, alignment, size) != 0) return Status::kOutOfResources;
  blocks_[*buffer] = size;
  bytesInUse_ += size;
  peakBytes_ = std::max(peakBytes_, bytesInUse_);
  return Status::kSuccess;
}

Status Pool::AllocatePool(efi::MemoryType, size_t size, void** buffer) {
  return Allocate(size, kPoolAlignment, buffer);
}

Status Pool::FreePool(void* buffer) {
  const auto block = blocks_.find(buffer);
  if (block == blocks_.end()) Fatal("freeing what is not a pool block");
  bytesInUse_ -= block->second;
  blocks_.erase(block);
  std::free(buffer);
  return Status::kSuccess;
}

Status Pool::AllocatePages(efi::AllocateType how, efi::MemoryType, size_t pages, efi::PhysicalAddress* memory) {
  if (how == efi::AllocateType::kAddress) return Status::kNotFound;
  if (pages > largestBlock_ / efi::kPageSize) return Status::kOutOfResources;
  void* block = nullptr;
  TRY(Allocate(pages * efi::kPageSize, efi::kPageSize, &block));
  *memory = reinterpret_cast<efi::PhysicalAddress>(block);
  return Status::kSuccess;
}

Status Pool::FreePages(efi::PhysicalAddress memory, size_t) { return FreePool(reinterpret_cast<void*>(memory)); }

}  // namespace zorv::sim
