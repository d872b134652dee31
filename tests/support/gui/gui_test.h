// Runs the application's main loop over an empty page, which the test fills with controls made by hand:
//
//   OpenScreen();
//   auto& button = Add<CButton>(page(), Bounds(10, 10, 120, 30));
//   Show(button, u"OK");
//   mouse.Click(u"OK");
#pragma once

#include <deque>

#include "gui/controls/containers/page_container.h"
#include "gui/framework/application.h"
#include "gui/framework/images/image_cache.h"
#include "gui/framework/input/focus_group.h"
#include "gui/framework/screen/main_window.h"
#include "tests/support/core/machine_test.h"
#include "tests/support/gui/mouse.h"
#include "tests/support/gui/screen.h"

namespace zorv::test {

// A ControlEvent that outlasts the call.
struct Reported {
  gui::ControlEventCode code{};
  gui::ValueData value = {};

  bool operator==(const Reported&) const = default;
};

void PrintTo(const Reported& report, std::ostream* out);

class GuiTest : public MachineTest {
 protected:
  void OpenScreen(uint32_t width = 1024, uint32_t height = 768);
  // Covers the screen in the ground colour and is the current page.
  gui::CPageContainer& page() const { return *page_; }

  // Creates a control as the node tree does, short of giving it a value: in the parent's inner view, styled, in the
  // normal state and, if focusable, in the focus group.
  template <class Control>
  Control& Add(gui::CControl& parent, const gui::Style& style = {}) {
    Control& control = gui::Create<Control>(*parent.GetInnerView());
    control.ApplyProperties(style);
    SetState(control, gui::ControlState::kNormal);
    return control;
  }
  void SetState(gui::CControl& control, gui::ControlState state);
  // Gives the control a text as its value.
  void Show(gui::CControl& control, TextView text);
  void Focus(gui::CWidget& widget);

  // Binds the control to an item of its own and returns the list into which its reports will go.
  std::vector<Reported>& Listen(gui::CControl& control);
  // A user value that stands for no real item; a new one each time.
  gui::GuiItemHeader* NewItem();

  // Lets the loop run, by default long enough for layouts, a slide and the drawing.
  void Settle(Duration time = 150ms) { processor.RunFor(time); }

  Mouse mouse;

 private:
  std::optional<gui::LoadedImagePackage> images_;
  gui::WidgetRef<gui::CPageContainer> page_;
  std::deque<std::vector<Reported>> reports_;
  std::deque<std::max_align_t> items_;
};

}  // namespace zorv::test
