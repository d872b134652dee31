/*
 * Keeps the fuzz targets by name and feeds inputs to the one that the environment chose. Targets
 * register during static initialisation, before LLVMFuzzerInitialize picks one for
 * LLVMFuzzerTestOneInput.
 */
#include "tests/fuzz/harness.h"

#include <cstdio>
#include <cstdlib>
#include <map>

#include "base/singleton.h"
#include "sim/machine.h"

namespace zorv::test {
namespace {

auto& Targets() { return Singleton<std::map<std::string, FuzzFunction>>(); }

FuzzFunction chosen = nullptr;

}  // namespace

// Returns false for a name already taken, and the function registered first stays.
bool RegisterFuzzTarget(const char* name, FuzzFunction function) { return Targets().emplace(name, function).second; }

// ZORV_FUZZ_TARGET names the target to run. Without it the program lists them.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* wanted = std::getenv("ZORV_FUZZ_TARGET");
  if (!wanted || !Targets().contains(wanted)) {
    for (const auto& [name, function] : Targets()) std::puts(name.c_str());
    // An unknown name ends in failure, no name at all in success.
    std::exit(wanted ? EXIT_FAILURE : EXIT_SUCCESS);
  }
  chosen = Targets()[wanted];
  sim::Machine::Get();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  chosen({data, size});
  return 0;
}

}  // namespace zorv::test
