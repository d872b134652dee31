#include "gui/pages/questions/readout_nodes.h"

#include "gui/framework/application.h"
#include "gui/pages/advanced/form_ids.h"
#include "gui/pages/info/live_readouts.h"
#include "gui/pages/questions/statement.h"
#include "themes/form_page.h"

namespace zorv::gui {
namespace {

using engine::ControlPtr, engine::ControlType;

class ReadoutItem : public GuiItemHeader {
 public:
  ReadoutItem(ControlPtr control, LiveReadoutKind kind) : control_(std::move(control)), kind_(kind) {}

  ValueTypeCode ValueType() const override { return ValueTypeCode::kString; }
  ValueData Value() override { return FormatLiveReadout(control_->prompt, kind_); }
  ControlState State() override { return ComputeNodeState(*control_); }
  bool OnRefreshTick() override { return ++seconds_ % kRefreshSeconds == 0 && !GetApplication().pointerBusy(); }

 private:
  static constexpr unsigned kRefreshSeconds = 3;

  ControlPtr control_;
  LiveReadoutKind kind_;
  unsigned seconds_ = 0;
};

bool MayHaveReadout(const engine::ControlRecord& control) {
  const efi::FormId form = FormOf(control);
  return (form == kOverclockingForm || form == kDramTimingForm) &&
         (control.type == ControlType::kOneOf || control.type == ControlType::kString);
}

}  // namespace

Nodes BuildReadoutNodes(const ControlPtr& control) {
  using namespace themes::form;
  const std::optional<LiveReadoutKind> kind =
      MayHaveReadout(*control) ? IsLiveReadoutKey(control->prompt) : std::nullopt;
  if (!kind) return {};
  const auto readout = [&](const Style& style, LiveReadoutKind shown) {
    return Node(ControlTypeCode::kLabeledPicture, style, std::make_shared<ReadoutItem>(control, shown));
  };
  if (*kind > LiveReadoutKind::kChannelD) return {readout(kVoltageReadout, *kind)};
  Nodes channels;
  for (uint8_t channel = 0; channel <= ToUnderlying(*kind); ++channel) {
    channels.push_back(readout(ChannelReadout(channel), LiveReadoutKind{channel}));
  }
  return channels;
}

}  // namespace zorv::gui
