// A hand on the simulated mouse. Every action lets the started firmware read it and settle.
#pragma once

#include "base/duration.h"
#include "base/text.h"
#include "gui/framework/view/view_types.h"
#include "sim/console/pointer.h"
#include "sim/machine.h"

namespace zorv::test {

// A place on the screen: a point, or the middle of a rectangle, a view or a shown text.
struct Spot : gui::Point {
  Spot(int spotX, int spotY) : Point{spotX, spotY} {}
  Spot(const gui::Rect& area) : Spot((area.left + area.right) / 2, (area.top + area.bottom) / 2) {}
  Spot(const gui::CView& view);
  Spot(TextView text);
  Spot(const char16_t* text) : Spot(TextView{text}) {}

  Spot Offset(int dx, int dy) const { return {x + dx, y + dy}; }
};

class Mouse {
 public:
  // Keeps the button as it is.
  void MoveTo(Spot spot);
  void Down(efi::PointerButton button = efi::PointerButton::kLeft);
  void Up() { Down(efi::PointerButton::kNone); }

  void Click(Spot spot, efi::PointerButton button = efi::PointerButton::kLeft);
  // In two moves, too few for a fling.
  void Drag(Spot from, Spot to);
  // Positive notches turn the wheel down.
  void Wheel(int notches);

  sim::Pointer& device = sim::The<sim::Pointer>();
  // How long the firmware runs after each report.
  Duration settleTime = 20ms;

 private:
  void Send(const sim::Pointer::Report& report);
};

}  // namespace zorv::test
