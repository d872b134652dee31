#include "gui/framework/nodes/item.h"

namespace zorv::gui {
namespace {

class BoundItem : public GuiItemHeader {
 public:
  explicit BoundItem(Binding binding) : binding_(std::move(binding)) {}

  ValueTypeCode ValueType() const override { return binding_.type; }
  ValueData Value() override { return binding_.value ? binding_.value() : ValueData{}; }
  ControlResource Resource() override { return binding_.resource ? binding_.resource() : ControlResource{}; }
  ControlState State() override { return binding_.state ? binding_.state() : ControlState::kNormal; }
  bool TakesFocus() const override { return binding_.takesFocus; }
  bool WantsEvents() const override { return binding_.onEvent != nullptr; }
  void OnEvent(ControlEvent& event) override { binding_.onEvent(event); }
  void OnFocused() override {
    if (binding_.onFocus) binding_.onFocus();
  }

 private:
  Binding binding_;
};

}  // namespace

std::shared_ptr<GuiItemHeader> Bind(Binding binding) { return std::make_shared<BoundItem>(std::move(binding)); }

}  // namespace zorv::gui
