// A round dial, 200 pixels across, with numbered ticks, a needle on a scale of 0 to 900, and the value as text.
#pragma once

#include "gui/controls/basic/leaf_control.h"

namespace zorv::gui {

class CDialGauge : public CLeafControl {
 public:
  explicit CDialGauge(CView& parent);

  CLabelWidget& label() const { return label_; }
  int needleAngle() const { return firstNeedle_.rotation(); }

  void ApplyProperties(const Style& style) override;
  void SetValueData(ValueData value) override;
  CView* GetInnerView() override { return &view(); }

  void Draw(gfx::Canvas& canvas) override;
  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  // Each draws at the top of the dial; the canvas is turned to where the tick belongs.
  void DrawTick(gfx::Canvas& canvas, bool major) const;
  void DrawNumber(gfx::Canvas& canvas, int number) const;
  int tickTop() const;

  CView& firstNeedle_;
  CView& secondNeedle_;
  CLabelWidget& label_;
  // Clockwise degrees from three o'clock.
  int startAngle_ = 0;
  int endAngle_ = 0;
};

}  // namespace zorv::gui
