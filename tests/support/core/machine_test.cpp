#include "tests/support/core/machine_test.h"

namespace zorv::test {

State MachineTest::Run(std::function<void()> code) {
  Start(std::move(code));
  return processor.RunToEnd();
}

void MachineTest::PressKey(const Key& key) {
  keyboard.Script({key});
  ASSERT_TRUE(processor.RunUntil([this] { return keyboard.allRead(); })) << "nothing read the key";
  processor.RunFor(settleTime);
}

void MachineTest::Type(TextView text) {
  for (const char16_t character : text) PressKey(character);
}

void MachineTest::InOneBoot(const std::function<void()>& boot) {
  const bool passed = machine.InOwnBoot([&] {
    boot();
    return !HasFailure();
  });
  EXPECT_TRUE(passed) << "in the boot above";
}

}  // namespace zorv::test
