#include "base/memory.h"

#include <cstring>

#include "base/firmware.h"

namespace zorv {

void* MemAlloc(size_t size) {
  void* memory = nullptr;
  return IsError(Boot().AllocatePool(efi::MemoryType::kBootServicesData, size, &memory)) ? nullptr : memory;
}

void* MemAllocZero(size_t size) {
  void* memory = MemAlloc(size);
  return memory ? std::memset(memory, 0, size) : nullptr;
}

void MemFree(const void* memory) {
  if (memory) IgnoreError(Boot().FreePool(const_cast<void*>(memory)));
}

Result<Buffer> Buffer::Uninitialized(size_t size) {
  if (size == 0) return Buffer{};
  void* memory = MemAlloc(size);
  if (!memory) return Status::kOutOfResources;
  return Adopt(memory, size);
}

Result<Buffer> Buffer::Allocate(size_t size) {
  Buffer buffer = TRY(Uninitialized(size));
  Wipe(buffer);
  return buffer;
}

Result<Buffer> Buffer::CopyOf(ByteSpan bytes) {
  Buffer buffer = TRY(Uninitialized(bytes.size()));
  CopyBytes(buffer, bytes);
  return buffer;
}

Status Buffer::Resize(size_t size) {
  if (size > size_) {
    Buffer larger = TRY(Allocate(size));
    CopyBytes(larger, *this);
    *this = std::move(larger);
  }
  size_ = size;
  return Status::kSuccess;
}

}  // namespace zorv
