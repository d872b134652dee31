// The fixture of the leaf controls' tests: an open screen, and shorthands for giving values and naming reports.
#pragma once

#include "tests/support/gui/gui_test.h"
#include "themes/controls.h"

namespace zorv::test {

inline Reported Activated() { return {gui::ControlEventCode::kActivated}; }
inline Reported Activated(uint64_t number) { return {gui::ControlEventCode::kActivated, number}; }
inline Reported Activated(TextView text) { return {gui::ControlEventCode::kActivated, Text{text}}; }

// The reports so far, which are then forgotten.
inline std::vector<Reported> Take(std::vector<Reported>& reports) { return std::exchange(reports, {}); }

// The same, but only the activations.
inline std::vector<Reported> TakeActivations(std::vector<Reported>& reports) {
  std::erase_if(reports, [](const Reported& report) { return report.code != gui::ControlEventCode::kActivated; });
  return Take(reports);
}

// "Option 1" and so on.
inline gui::OptionListRecord NumberedOptions(int count) {
  gui::OptionListRecord list;
  for (int number = 1; number <= count; ++number) list.options.emplace_back(u"Option " + Widen(std::to_string(number)));
  return list;
}

class LeafTest : public GuiTest {
 protected:
  void SetUp() override { OpenScreen(); }

  void Give(gui::CControl& control, gui::ValueTypeCode type, gui::ValueData value, gui::ControlResource resource = {}) {
    control.SetResource(std::move(resource));
    control.SetValueType(type);
    control.SetValueData(std::move(value));
    Settle(20ms);
  }

  static bool Shows(const gui::CView& view, gui::ImageRef image) {
    return view.backgroundShown() && view.backgroundImage() && view.backgroundImage() == gui::LoadImage(image);
  }
};

}  // namespace zorv::test
