#include "tests/support/gui/mouse.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "gui/framework/view/view.h"
#include "sim/core/processor.h"
#include "tests/support/gui/screen.h"

namespace zorv::test {

Spot::Spot(const gui::CView& view) : Spot(view.bounds()) {}

Spot::Spot(TextView text) : Spot(AreaOfText(text)) {}

void Mouse::Send(const sim::Pointer::Report& report) {
  auto& processor = sim::The<sim::Processor>();
  device.Queue(report);
  ASSERT_TRUE(processor.RunUntil([this] { return device.allRead(); })) << "nothing read the pointer";
  processor.RunFor(settleTime);
}

void Mouse::MoveTo(Spot spot) { Send({spot.x, spot.y, device.latest().button}); }

void Mouse::Down(efi::PointerButton button) { Send({device.latest().x, device.latest().y, button}); }

void Mouse::Click(Spot spot, efi::PointerButton button) {
  MoveTo(spot);
  Down(button);
  Up();
}

void Mouse::Drag(Spot from, Spot to) {
  MoveTo(from);
  Down();
  MoveTo({(from.x + to.x) / 2, (from.y + to.y) / 2});
  MoveTo(to);
  Up();
}

void Mouse::Wheel(int notches) {
  for (int i = 0; i < std::abs(notches); ++i) {
    Down(notches > 0 ? efi::PointerButton::kWheelDown : efi::PointerButton::kWheelUp);
    Up();
  }
}

}  // namespace zorv::test
