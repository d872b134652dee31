// The part of the C library that the compiler, the standard headers and our libraries call. This folder is compiled
// without builtins, so that none of these loops is turned into a call of itself.
#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "base/assert.h"

namespace {

using Byte = unsigned char;

// Copies go by wide registers: the string instructions are quick on hardware but crawl in an emulator.
using Wide [[gnu::vector_size(32), gnu::aligned(1), gnu::may_alias]] = Byte;
using Word [[gnu::aligned(1), gnu::may_alias]] = uint64_t;

template <size_t kSize>
void CopyUnit(Byte* to, const Byte* from) {
  Byte unit[kSize];
  __builtin_memcpy_inline(unit, from, kSize);
  __builtin_memcpy_inline(to, unit, kSize);
}

void CopyForward(Byte* to, const Byte* from, size_t size) {
  size_t at = 0;
  for (; at + sizeof(Wide) <= size; at += sizeof(Wide)) CopyUnit<sizeof(Wide)>(to + at, from + at);
  for (; at + sizeof(Word) <= size; at += sizeof(Word)) CopyUnit<sizeof(Word)>(to + at, from + at);
  for (; at < size; ++at) to[at] = from[at];
}

void CopyBackward(Byte* to, const Byte* from, size_t size) {
  while (size >= sizeof(Wide)) {
    size -= sizeof(Wide);
    CopyUnit<sizeof(Wide)>(to + size, from + size);
  }
  while (size-- > 0) to[size] = from[size];
}

}  // namespace

extern "C" {

void* memcpy(void* to, const void* from, size_t size) {
  CopyForward(static_cast<Byte*>(to), static_cast<const Byte*>(from), size);
  return to;
}

void* memmove(void* to, const void* from, size_t size) {
  const bool wouldOverwrite = reinterpret_cast<uintptr_t>(to) - reinterpret_cast<uintptr_t>(from) < size;
  (wouldOverwrite ? CopyBackward : CopyForward)(static_cast<Byte*>(to), static_cast<const Byte*>(from), size);
  return to;
}

void* memset(void* memory, int value, size_t size) {
  auto* bytes = static_cast<Byte*>(memory);
  const Wide pattern = Wide{} + static_cast<Byte>(value);
  size_t at = 0;
  for (; at + sizeof(Wide) <= size; at += sizeof(Wide)) *reinterpret_cast<Wide*>(bytes + at) = pattern;
  for (; at < size; ++at) bytes[at] = static_cast<Byte>(value);
  return memory;
}

int memcmp(const void* first, const void* second, size_t size) {
  const auto* a = static_cast<const Byte*>(first);
  const auto* b = static_cast<const Byte*>(second);
  size_t at = 0;
  while (at + sizeof(Word) <= size &&
         *reinterpret_cast<const Word*>(a + at) == *reinterpret_cast<const Word*>(b + at)) {
    at += sizeof(Word);
  }
  while (at < size && a[at] == b[at]) ++at;
  return at == size ? 0 : a[at] - b[at];
}

int bcmp(const void* first, const void* second, size_t size) { return memcmp(first, second, size); }

void* memchr(const void* memory, int value, size_t size) {
  const auto* begin = static_cast<const Byte*>(memory);
  const Byte* found = std::find(begin, begin + size, static_cast<Byte>(value));
  return found == begin + size ? nullptr : const_cast<Byte*>(found);
}

size_t strlen(const char* text) {
  size_t length = 0;
  while (text[length] != '\0') ++length;
  return length;
}

int strncmp(const char* a, const char* b, size_t limit) {
  size_t at = 0;
  while (at < limit && a[at] != '\0' && a[at] == b[at]) ++at;
  return at == limit ? 0 : static_cast<Byte>(a[at]) - static_cast<Byte>(b[at]);
}

int strcmp(const char* a, const char* b) { return strncmp(a, b, SIZE_MAX); }

char* strstr(const char* text, const char* sought) {
  for (const size_t length = strlen(sought); strncmp(text, sought, length) != 0; ++text) {
    if (*text == '\0') return nullptr;
  }
  return const_cast<char*>(text);
}

// An insertion sort: FreeType, the only caller, sorts short lists.
void qsort(void* base, size_t count, size_t size, int (*compare)(const void*, const void*)) {
  auto* first = static_cast<Byte*>(base);
  for (size_t next = 1; next < count; ++next) {
    for (Byte* item = first + next * size; item != first && compare(item - size, item) > 0; item -= size) {
      std::swap_ranges(item - size, item, item);
    }
  }
}

void abort() noexcept { zorv::AssertionFailed("a library gave up", __FILE__, __LINE__); }

// FreeType and libpng leave errors by a long jump. The buffer takes the registers that a call must preserve.
[[gnu::naked]] int _setjmp(void*) {
  asm("mov %rbx, 0(%rdi); mov %rbp, 8(%rdi)\n"
      "mov %r12, 16(%rdi); mov %r13, 24(%rdi); mov %r14, 32(%rdi); mov %r15, 40(%rdi)\n"
      "lea 8(%rsp), %rax; mov %rax, 48(%rdi)\n"
      "mov (%rsp), %rax; mov %rax, 56(%rdi)\n"
      "xor %eax, %eax; ret");
}

[[gnu::naked]] void longjmp(void*, int) {
  asm("mov 0(%rdi), %rbx; mov 8(%rdi), %rbp\n"
      "mov 16(%rdi), %r12; mov 24(%rdi), %r13; mov 32(%rdi), %r14; mov 40(%rdi), %r15\n"
      "mov 48(%rdi), %rsp\n"
      "mov %esi, %eax; cmp $1, %eax; adc $0, %eax\n"  // A jump never makes setjmp return 0.
      "jmp *56(%rdi)");
}

}  // extern "C"
