// Pool and page memory, with an account of what is in use.
#pragma once

#include <functional>
#include <unordered_map>

#include "base/bytes.h"
#include "uefi/boot_services.h"

namespace zorv::sim {

class Pool {
 public:
  size_t bytesInUse() const { return bytesInUse_; }
  size_t blocksInUse() const { return blocks_.size(); }
  size_t peakBytes() const { return peakBytes_; }
  bool Holds(ByteSpan pattern) const;

  // Larger requests fail from now on.
  void LimitBlockSize(size_t size) { largestBlock_ = size; }
  // Asked before each request: an error is returned in place of the memory.
  std::function<Status(size_t size)> beforeAllocation;

  Status AllocatePool(efi::MemoryType type, size_t size, void** buffer);
  Status FreePool(void* buffer);
  Status AllocatePages(efi::AllocateType how, efi::MemoryType type, size_t pages, efi::PhysicalAddress* memory);
  Status FreePages(efi::PhysicalAddress memory, size_t pages);

 private:
  Status Allocate(size_t size, size_t alignment, void** buffer);

  std::unordered_map<void*, size_t> blocks_;
  size_t bytesInUse_ = 0;
  size_t peakBytes_ = 0;
  size_t largestBlock_ = size_t{256} << 20;
};

}  // namespace zorv::sim
