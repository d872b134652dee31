// The C and C++ heaps, on boot-services pool. The pool neither aligns to 16 bytes nor tells a block's size, so each
// block gets a header.
#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <new>

#include "base/memory.h"

namespace {

struct Header {
  void* poolBlock;
  size_t size;
};

Header& HeaderOf(void* memory) { return static_cast<Header*>(memory)[-1]; }

void* Allocate(size_t size, size_t alignment) {
  size_t total;
  if (__builtin_add_overflow(size, sizeof(Header) + alignment, &total)) return nullptr;
  void* poolBlock = zorv::MemAlloc(total);
  if (!poolBlock) return nullptr;
  void* memory = __builtin_align_up(static_cast<char*>(poolBlock) + sizeof(Header), alignment);
  HeaderOf(memory) = {poolBlock, size};
  return memory;
}

void* Required(void* memory) {
  if (!memory) zorv::AssertionFailed("out of memory", __FILE__, __LINE__);
  return memory;
}

}  // namespace

extern "C" {

void* malloc(size_t size) noexcept { return Allocate(size, alignof(std::max_align_t)); }

[[clang::no_builtin]] void* calloc(size_t count, size_t size) noexcept {
  void* memory = __builtin_mul_overflow(count, size, &size) ? nullptr : malloc(size);
  return memory ? std::memset(memory, 0, size) : nullptr;
}

[[clang::no_builtin]] void* realloc(void* memory, size_t size) noexcept {
  void* moved = malloc(size);
  if (moved && memory) {
    std::memcpy(moved, memory, std::min(size, HeaderOf(memory).size));
    free(memory);
  }
  return moved;
}

void free(void* memory) noexcept {
  if (memory) zorv::MemFree(HeaderOf(memory).poolBlock);
}

}  // extern "C"

const std::nothrow_t std::nothrow{};

void* operator new(size_t size) { return Required(malloc(size)); }
void* operator new[](size_t size) { return Required(malloc(size)); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return malloc(size); }
void operator delete(void* memory) noexcept { free(memory); }
void operator delete[](void* memory) noexcept { free(memory); }
