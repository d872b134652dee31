#include "gui/framework/widgets/label_widget.h"

#include <algorithm>

#include "gfx/canvas.h"
#include "gfx/font.h"
#include "gui/framework/images/fonts.h"

namespace zorv::gui {
namespace {

constexpr int kLineGap = 4;
// What a view that is sized to its text has in height beyond the lines.
constexpr int kHeightSlack = 4;
constexpr int kShadowMargin = 4;
constexpr float kShadowRadius = kShadowMargin - 2;
constexpr int kCaretHeight = 16;

int OffsetFor(Align alignment, int room) {
  if (alignment == Align::kCenter) return room / 2;
  return alignment == Align::kEnd ? room : 0;
}

TextView WithoutTrailingSpaces(TextView text) { return text.substr(0, text.find_last_not_of(u' ') + 1); }

}  // namespace

struct CLabelWidget::Placement {
  Point corner;
  std::vector<TextLayout::Line> lines;
  bool complete = true;
  std::optional<TextLayout> shortened;

  const TextLayout& layout(const TextLayout& whole) const { return shortened ? *shortened : whole; }
};

CLabelWidget::CLabelWidget(CView& parent) : CWidget(parent) { view().SetPaints(true); }

template <class T>
void CLabelWidget::Change(T& field, const T& value) {
  if (std::exchange(field, value) != value) view().Redraw();
}

void CLabelWidget::SetTextSize(int pixels) { Change(textSize_, pixels); }
void CLabelWidget::SetFont(const Guid* key) { Change(fontKey_, key); }
void CLabelWidget::SetHorizontalAlignment(Align alignment) { Change(horizontalAlignment_, alignment); }
void CLabelWidget::SetVerticalAlignment(Align alignment) { Change(verticalAlignment_, alignment); }
void CLabelWidget::SetTextMargin(Point margin) { Change(margin_, margin); }
void CLabelWidget::SetLeftInset(int inset) { Change(leftInset_, inset); }
void CLabelWidget::SetRightInset(int inset) { Change(rightInset_, inset); }
void CLabelWidget::SetMultiLine(bool on) { Change(multiLine_, on); }
void CLabelWidget::SetBreakAtWords(bool on) { Change(breakAtWords_, on); }
void CLabelWidget::SetEllipsis(bool on) { Change(ellipsis_, on); }
void CLabelWidget::SetGlowRadius(int radius) { Change(glowRadius_, radius); }
void CLabelWidget::SetGlowColor(Color color) { Change(glowColor_, color); }
void CLabelWidget::SetCaret(std::optional<size_t> index) { Change(caret_, index); }

gfx::Font& CLabelWidget::font() const { return GetFont(textSize_, fontKey_ ? std::optional{*fontKey_} : std::nullopt); }

int CLabelWidget::lineHeight() const { return textSize_ + kLineGap; }

int CLabelWidget::textWidth() const { return layout_.Measure(font()); }

// The font's own line is taller than ours at large sizes, so it is centred on ours.
int CLabelWidget::ascent() const {
  const gfx::FontMetrics metrics = font().metrics();
  return (lineHeight() + metrics.ascent - metrics.descent) / 2;
}

int CLabelWidget::shadowMargin() const { return view().shadow() ? kShadowMargin : 0; }

Rect CLabelWidget::textBox() const {
  return {margin_.x + leftInset_, margin_.y, view().width() - margin_.x - rightInset_, view().height() - margin_.y};
}

int CLabelWidget::HeightFor(int boxWidth) const {
  const auto lines = static_cast<int>(layout_.BreakLines(font(), boxWidth, breakAtWords_).size());
  return lines * lineHeight() + 2 * (margin_.y + shadowMargin()) + kHeightSlack;
}

int CLabelWidget::WidthForOneLine() const {
  return textWidth() + 2 * (margin_.x + shadowMargin()) + leftInset_ + rightInset_;
}

void CLabelWidget::SetText(TextView text) {
  if (text.empty() && source_.empty()) return;
  if (text != source_) {
    source_ = Text{text};
    layout_ = TextLayout{source_};
    view().Redraw();
  }
  if (view().autoSize()) {
    const int room = view().parent() ? view().parent()->width() - 2 * margin_.x - rightInset_ : 0;
    view().SetHeight(HeightFor(room > 0 ? room : textWidth()));
    view().SetWidth(WidthForOneLine());
  } else if (view().autoHeight()) {
    view().SetHeight(HeightFor(textBox().width()));
  } else if (view().autoWidth()) {
    view().SetWidth(WidthForOneLine());
  }
}

Text CLabelWidget::shownText() const {
  const Placement placement = Place();
  return placement.layout(layout_).text();
}

CLabelWidget::Placement CLabelWidget::Place() const {
  const Rect box = textBox();
  Placement placement{{box.left, box.top}};
  if (ellipsis_ && !multiLine_ && box.width() > 0 && textWidth() > box.width()) {
    placement.shortened = layout_.Shortened(font(), box.width());
  }
  const TextLayout& layout = placement.layout(layout_);
  placement.lines = layout.BreakLines(font(), box.width(), breakAtWords_);
  const auto count = static_cast<int>(placement.lines.size());
  // A text that is too large keeps its start in sight, whatever the alignment.
  const int fitting = std::max(1, (box.height() + kLineGap) / lineHeight());
  const int aligned = count <= fitting ? count : multiLine_ ? fitting : 1;
  placement.corner.y += OffsetFor(verticalAlignment_, box.height() - aligned * lineHeight());
  if (const int width = layout.Measure(font()); horizontalAlignment_ != Align::kStart && width < box.width()) {
    const int left = horizontalAlignment_ == Align::kCenter ? view().width() / 2 - width / 2 : view().width() - width;
    placement.corner.x = std::clamp(left, box.left, box.right - width);
  }

  int drawn = std::min(count, 1);
  while (multiLine_ && drawn < count && placement.corner.y + drawn * lineHeight() + ascent() <= box.bottom) ++drawn;
  for (int i = drawn; i < count; ++i)
    placement.complete &= WithoutTrailingSpaces(layout.textOf(placement.lines[static_cast<size_t>(i)])).empty();
  placement.lines.resize(static_cast<size_t>(drawn));
  return placement;
}

CLabelWidget::Extent CLabelWidget::MeasureExtent() const {
  const Placement placement = Place();
  if (placement.lines.empty()) return {{}, text().empty()};
  int width = 0;
  for (const TextLayout::Line line : placement.lines)
    width = std::max(width, font().Measure(WithoutTrailingSpaces(placement.layout(layout_).textOf(line))));
  const int height = static_cast<int>(placement.lines.size()) * lineHeight() - kLineGap;
  return {Rect::At(placement.corner.x, placement.corner.y + kLineGap / 2, width, height), placement.complete};
}

void CLabelWidget::Draw(gfx::Canvas& canvas) {
  const Placement placement = text().empty() ? Placement{{textBox().left, textBox().top}, {{}}} : Place();
  if (view().shadow())
    DrawLines(canvas, placement, {.color = glowColor_, .blur = {kShadowRadius}}, TextLayout::Colors::kFromPaint);
  const gfx::Blur glow{static_cast<float>(glowRadius_), view().glowStyle()};
  DrawLines(canvas, placement, {.color = view().foregroundColor(), .blur = glow}, TextLayout::Colors::kFromEscapes);
  if (caret_) DrawCaret(canvas, placement);
}

void CLabelWidget::DrawLines(gfx::Canvas& canvas, const Placement& placement, const gfx::Paint& paint,
                             TextLayout::Colors colors) {
  int baseline = placement.corner.y + ascent();
  for (const TextLayout::Line line : placement.lines) {
    placement.layout(layout_).DrawLine(canvas, line, {placement.corner.x, baseline}, font(), paint, colors);
    baseline += lineHeight();
  }
}

void CLabelWidget::DrawCaret(gfx::Canvas& canvas, const Placement& placement) {
  // Between two lines the caret stands at the start of the second.
  for (size_t i = placement.lines.size(); i-- > 0;) {
    const TextLayout::Line line = placement.lines[i];
    if (line.start > *caret_) continue;
    const int x = placement.corner.x + font().Measure(layout_.textOf(line).substr(0, *caret_ - line.start));
    const int baseline = placement.corner.y + static_cast<int>(i) * lineHeight() + ascent();
    return canvas.DrawRect(Rect{x, baseline - kCaretHeight, x + 1, baseline}, gfx::Fill(view().foregroundColor()));
  }
}

}  // namespace zorv::gui
