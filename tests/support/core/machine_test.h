// The fixture under all others: the simulated machine's devices by name, and the ways to run firmware on it.
#pragma once

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "sim/console/display.h"
#include "sim/console/keyboard.h"
#include "sim/console/text_console.h"
#include "sim/core/chipset.h"
#include "sim/core/events.h"
#include "sim/core/faults.h"
#include "sim/core/handles.h"
#include "sim/core/pool.h"
#include "sim/core/processor.h"
#include "sim/core/real_time_clock.h"
#include "sim/core/status_log.h"
#include "sim/core/variable_store.h"
#include "sim/machine.h"
#include "tests/support/core/matchers.h"

namespace zorv::test {

using sim::Key;
using State = sim::Processor::State;

class MachineTest : public testing::Test {
 protected:
  // Runs firmware code up to its first wait; see sim::Processor.
  void Start(std::function<void()> code) { processor.Start(std::move(code)); }
  State Run(std::function<void()> code);

  // Presses each key in turn, letting the started code read it and settle.
  template <typename... Keys>
  void Press(const Keys&... keys) {
    (PressKey(keys), ...);
  }
  void Type(TextView text);

  // One power-on of the machine as the test has set it up so far. Variables, drives and the clock keep what it did.
  void InOneBoot(const std::function<void()>& boot);

  sim::Machine& machine = sim::Machine::Get();
  sim::Processor& processor = sim::The<sim::Processor>();
  sim::Events& events = sim::The<sim::Events>();
  sim::Handles& handles = sim::The<sim::Handles>();
  sim::Pool& pool = sim::The<sim::Pool>();
  sim::Faults& faults = sim::The<sim::Faults>();
  sim::VariableStore& variables = sim::The<sim::VariableStore>();
  sim::RealTimeClock& rtc = sim::The<sim::RealTimeClock>();
  sim::Chipset& chipset = sim::The<sim::Chipset>();
  sim::StatusLog& statusLog = sim::The<sim::StatusLog>();
  sim::Keyboard& keyboard = sim::The<sim::Keyboard>();
  sim::TextConsole& console = sim::The<sim::TextConsole>();
  sim::Display& display = sim::The<sim::Display>();

  // How long the firmware runs after it has read a pressed key.
  Duration settleTime = 60ms;

 private:
  void PressKey(const Key& key);
};

}  // namespace zorv::test
