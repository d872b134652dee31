// Assertions, for faults of our own code. Never for input: that gets a status.
#pragma once

namespace zorv {

// Logs the place and halts.
[[noreturn]] void AssertionFailed(const char* condition, const char* file, int line);

}  // namespace zorv

#define ASSERT(condition) ((condition) ? void() : ::zorv::AssertionFailed(#condition, __FILE__, __LINE__))
