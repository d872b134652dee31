// The least control that can be seen and operated, for testing what lies around controls.
#pragma once

#include <string>
#include <vector>

#include "gui/framework/widgets/control.h"
#include "gui/framework/widgets/label_widget.h"
#include "themes/palette.h"

namespace zorv::test {

// Handlers that log add their word after acting, so log gives the order in which input and focus
// changes reached the control.
class Probe : public gui::CControl {
 public:
  explicit Probe(gui::CView& parent) : CControl(parent), label_(gui::Create<gui::CLabelWidget>(contentView())) {
    SetFocusable(true);
    label_.SetTextSize(gui::palette::kSizeBody);
    label_.view().SetForegroundColor(gui::palette::kText);
  }

  // The label takes the size the view has at this moment, so give the probe its size before naming
  // it.
  Probe& Named(TextView name) {
    label_.view().SetSize(view().width(), view().height());
    label_.SetText(name);
    return *this;
  }

  // Adds nothing to log: a direct call only reports the event, while a click or a select leaves an
  // entry too.
  void Activate() override { Report(gui::ControlEventCode::kActivated); }
  void OnClick(const gui::PointerEvent&) override {
    Activate();
    log.push_back("click");
  }
  // Other actions go to the base class and leave no entry here.
  bool OnKey(gui::ControlAction action) override {
    if (action != gui::ControlAction::kSelect) return CControl::OnKey(action);
    Activate();
    log.push_back("enter");
    return true;
  }
  void OnFocusIn() override {
    CControl::OnFocusIn();
    view().SetBackgroundColor(gui::palette::kSelection);
    log.push_back("focus in");
  }
  void OnFocusOut() override {
    CControl::OnFocusOut();
    view().SetBackgroundColor(gui::palette::kClear);
    log.push_back("focus out");
  }
  void OnDrag(const gui::PointerEvent&) override { log.push_back("drag"); }

  std::vector<std::string> log;

 private:
  gui::CLabelWidget& label_;
};

}  // namespace zorv::test
