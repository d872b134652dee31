// What the header-only part of the C++ library still expects from its binary. Where that would throw, we assert.
#include <exception>
#include <memory>

#include "base/assert.h"

namespace {

[[noreturn]] void Fail(const char* what) { zorv::AssertionFailed(what, __FILE__, __LINE__); }

}  // namespace

namespace std {

void __throw_bad_alloc() { Fail("out of memory"); }
void __throw_bad_array_new_length() { Fail("array too long"); }
void __throw_bad_function_call() { Fail("call of an empty function"); }
void __throw_length_error(const char* what) { Fail(what); }
void __throw_logic_error(const char* what) { Fail(what); }
void __throw_out_of_range(const char* what) { Fail(what); }
void __throw_out_of_range_fmt(const char* what, ...) { Fail(what); }
void terminate() noexcept { Fail("terminate"); }

void __glibcxx_assert_fail(const char* file, int line, const char*, const char* condition) noexcept {
  zorv::AssertionFailed(condition, file, line);
}

// Only asked by code that mixes translation units with and without RTTI.
bool _Sp_make_shared_tag::_S_eq(const type_info&) noexcept { return false; }

}  // namespace std

extern "C" {

// Lets shared_ptr count without bus locks.
char __libc_single_threaded = 1;

void __cxa_pure_virtual() { Fail("call of a pure virtual function"); }

}  // extern "C"
