#include "gui/controls/display/dial_gauge.h"

#include "gfx/canvas.h"
#include "gui/framework/images/fonts.h"
#include "gui/framework/widgets/label_widget.h"
#include "gui/framework/widgets/value_text.h"
#include "themes/palette.h"

namespace zorv::gui {
namespace {

constexpr int kFullScale = 900;
constexpr int kFullTurn = 360;
// Ticks and needles are drawn pointing up, while angles count from three o'clock.
constexpr int kQuarterTurn = 90;
constexpr int kMajorStep = 30;
constexpr int kMinorStep = 6;

struct Tick {
  float width;
  int length;
  Color color;
};
constexpr Tick kMajorTick{3, 8, palette::kAccent};
constexpr Tick kMinorTick{2, 5, palette::kOutline};
constexpr int kTickTopPercent = 10;

constexpr int kNumberSize = 10;
constexpr int kNumberDrop = 20;
constexpr int kValueSize = 18;
constexpr int kValuePercent = 57;
constexpr Point kPivot{100, 100};

}  // namespace

CDialGauge::CDialGauge(CView& parent)
    : CLeafControl(parent),
      firstNeedle_(contentView().AddChild()),
      secondNeedle_(contentView().AddChild()),
      label_(AddLabel(contentView(), Align::kStart, kValueSize)) {
  view().SetPaints(true);
  firstNeedle_.SetPivot(kPivot);
  secondNeedle_.SetPivot(kPivot);
  label_.view().SetAutoSize(true);
  label_.SetText(u"0");
}

void CDialGauge::ApplyProperties(const Style& style) {
  CLeafControl::ApplyProperties(style);
  ShowImage(view(), style.Get(style::DialFace).value_or(ImageRef{}));
  ShowImage(firstNeedle_, style.Get(style::FirstNeedle).value_or(ImageRef{}));
  ShowImage(secondNeedle_, style.Get(style::SecondNeedle).value_or(ImageRef{}));
  style.Read(style::StartAngle, startAngle_);
  style.Read(style::EndAngle, endAngle_);
  view().Redraw();
}

void CDialGauge::SetValueData(ValueData value) {
  const auto* number = std::get_if<uint64_t>(&value);
  const auto reading = static_cast<uint16_t>(number ? *number : 0);
  CLeafControl::SetValueData(std::move(value));

  // The whole sum is cut once, so a dial that runs backwards turns by the same steps as one that runs forwards.
  const int64_t scaled = int64_t{startAngle_ + kQuarterTurn} * kFullScale + int64_t{endAngle_ - startAngle_} * reading;
  const auto angle = static_cast<int>(scaled / kFullScale);
  firstNeedle_.SetRotation(angle);
  secondNeedle_.SetRotation(angle);

  const auto* range = IsSignedType(valueType()) ? std::get_if<NumericRangeRecord>(&resource()) : nullptr;
  const DisplayBase base = range ? range->base : DisplayBase::kSignedDecimal;
  if (const std::optional<Text> text = FormatValueText(uint64_t{reading}, valueType(), base)) label_.SetText(*text);
}

void CDialGauge::Draw(gfx::Canvas& canvas) {
  const int sweep = endAngle_ - startAngle_;
  for (int angle = 0; angle <= sweep; angle += kMinorStep) {
    const gfx::Canvas::Scope scope{canvas};
    canvas.Rotate(static_cast<float>(kQuarterTurn + startAngle_ + angle), {view().width() / 2, view().height() / 2});
    const bool major = angle % kMajorStep == 0;
    DrawTick(canvas, major);
    // Zero goes unwritten, and so does the end of a full circle, which lies on it.
    if (major && angle != 0 && !(angle == sweep && sweep == kFullTurn)) DrawNumber(canvas, kFullScale * angle / sweep);
  }
}

int CDialGauge::tickTop() const { return view().height() * kTickTopPercent / 100; }

void CDialGauge::DrawTick(gfx::Canvas& canvas, bool major) const {
  const Tick& tick = major ? kMajorTick : kMinorTick;
  const int x = view().width() / 2;
  canvas.DrawLine({x, tickTop()}, {x, tickTop() + tick.length}, gfx::Stroke(tick.color, tick.width));
}

void CDialGauge::DrawNumber(gfx::Canvas& canvas, int number) const {
  const Text digits = FormatDecimal(number);
  const int width = kNumberSize * static_cast<int>(digits.size()) / 2;
  canvas.DrawText(digits, {(view().width() - width) / 2, tickTop() + kMajorTick.length + kNumberDrop},
                  GetFont(kNumberSize), gfx::Fill(palette::kTextMuted));
}

void CDialGauge::LayoutWidth() {
  CLeafControl::LayoutWidth();
  StretchWidth(firstNeedle_);
  StretchWidth(secondNeedle_);
  label_.view().SetX(contentView().width() * kValuePercent / 100);
}

void CDialGauge::LayoutHeight() {
  CLeafControl::LayoutHeight();
  StretchHeight(firstNeedle_);
  StretchHeight(secondNeedle_);
  label_.view().SetY(contentView().height() * kValuePercent / 100);
}

}  // namespace zorv::gui
