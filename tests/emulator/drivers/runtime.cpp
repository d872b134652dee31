// Checks the firmware-only runtime, which the simulator replaces with the host's libraries.
#include <algorithm>
#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <numbers>
#include <numeric>

#include "tests/emulator/drivers/support/test_driver.h"

namespace zorv::test {
namespace {

// Keeps the compiler from working the answer out by itself.
template <typename T>
T Opaque(T value) {
  const volatile T copy = value;
  return copy;
}

bool Near(double a, double b) { return std::abs(a - b) < 1e-9; }

// Built by a static constructor that also allocates, so the check in RunTestDriver shows that such
// constructors ran before it.
const auto constructedAtStart = std::make_shared<Text>(Opaque(size_t{40}), u'x');

// Moves blocks from offset 40 to places below, at and above it, so that overlaps in both
// directions occur. With size 8 and target 38, bytes 38 to 45 must become 40 to 47 and the others
// keep their own index.
void CheckOverlappingMoves() {
  for (const size_t size : {0, 1, 7, 8, 31, 32, 33, 100}) {
    for (size_t to = 0; to < 80; ++to) {
      constexpr size_t kFrom = 40;
      std::vector<uint8_t> bytes(200);
      std::iota(bytes.begin(), bytes.end(), 0);
      std::memmove(&bytes[to], &bytes[kFrom], Opaque(size));
      // The subtraction is unsigned: for an i below `to` it wraps to a huge number, so one
      // comparison covers both ends of the block.
      for (size_t i = 0; i < bytes.size(); ++i) ASSERT(bytes[i] == (i - to < size ? kFrom + i - to : i));
    }
  }
  // Bytes compare as unsigned, so 'a' is less than 0xFF. As a signed char the latter would be -1
  // and the order would turn round.
  ASSERT(std::memcmp("0123456789a", "0123456789\xff", Opaque(size_t{11})) < 0);
}

void CheckMathematics() {
  using std::numbers::pi;
  ASSERT(std::floor(Opaque(-1.5)) == -2 && std::ceil(Opaque(1.25F)) == 2 && std::trunc(Opaque(-1.75)) == -1);
  // Halves round away from zero, so -2.5 gives -3, and fmod takes the sign of its first argument.
  ASSERT(std::round(Opaque(-2.5)) == -3 && std::lround(Opaque(2.49F)) == 2 && std::fmod(Opaque(-7.0), 4) == -3);
  ASSERT(Near(std::sin(Opaque(pi / 6)), 0.5) && Near(std::cos(Opaque(pi / 3)), 0.5));
  ASSERT(Near(std::atan2(Opaque(1.0), -1), 0.75 * pi) && Near(std::log(std::exp(Opaque(-3.5))), -3.5));
  ASSERT(Near(std::pow(Opaque(-2.0), Opaque(3.0)), -8) && Near(std::pow(Opaque(0.25), Opaque(1.5)), 0.125));
}

void CheckHeap() {
  void* block = std::realloc(std::memset(std::malloc(Opaque(size_t{3})), 'x', 3), 5000);
  ASSERT(Opaque(reinterpret_cast<uintptr_t>(block)) % 16 == 0 && std::memcmp(block, "xxx", 3) == 0);
  std::free(block);
  // A size this close to the maximum would wrap to a small one if an allocator added its overhead
  // unchecked.
  ASSERT(Opaque(std::malloc(Opaque(SIZE_MAX - 8))) == nullptr);
}

void CheckLongJump() {
  std::jmp_buf place;
  // By the C standard, a longjmp with 0 makes setjmp return 1. If it returned 0, this line would
  // jump for ever.
  if (setjmp(place) == 0) std::longjmp(place, 0);
}

}  // namespace

Status RunTestDriver() {
  ASSERT(constructedAtStart && constructedAtStart->size() == 40);
  CheckOverlappingMoves();
  CheckMathematics();
  CheckHeap();
  CheckLongJump();
  return Status::kSuccess;
}

}  // namespace zorv::test
