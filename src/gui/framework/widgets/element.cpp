#include "gui/framework/widgets/element.h"

#include "gfx/canvas.h"
#include "gui/framework/input/drag_tracker.h"

namespace zorv::gui {
namespace {

// The shadow fades out this far before the view's edge.
constexpr int kShadowClearance = 2;

void DrawBox(gfx::Canvas& canvas, const gfx::RectF& box, float radius, float inset, const gfx::Paint& paint) {
  if (gfx::Alpha(paint.color) == 0) return;
  if (radius > inset) {
    canvas.DrawRoundRect(box.Inset(inset), radius - inset, paint);
  } else {
    canvas.DrawRect(box.Inset(inset), paint);
  }
}

}  // namespace

CElement::CElement(CView& parent, int innerMargin, const Frame& frame)
    : CWidget(parent), contentView_(view().AddChild()), innerMargin_(innerMargin), frame_(frame) {
  view().SetPaints(true);
  contentView_.SetPosition(innerMargin, innerMargin);
  contentView_.SetClip(true);
}

CElement::~CElement() = default;

void CElement::SetFrame(const Frame& frame) {
  if (std::exchange(frame_, frame) != frame) view().Redraw();
}

void CElement::SetFrameColors(Color border, Color fill) {
  Frame frame = frame_;
  frame.border = border;
  frame.fill = fill;
  SetFrame(frame);
}

void CElement::SetDragMode(DragMode mode) {
  if (std::exchange(dragMode_, mode) == mode) return;
  tracker_.reset();
  if (mode == DragMode::kMove) tracker_ = std::make_unique<MoveTracker>(view(), DragAxes::kBoth);
  if (mode == DragMode::kResize) tracker_ = std::make_unique<ResizeTracker>(view(), DragAxes::kBoth);
  if (mode == DragMode::kKinetic) tracker_ = std::make_unique<CDragTracker>(view(), DragAxes::kBoth);
}

bool CElement::dragging() const { return tracker_ && tracker_->active(); }

void CElement::Draw(gfx::Canvas& canvas) {
  const gfx::RectF box{Rect{0, 0, view().width(), view().height()}.Outset(-frame_.inset)};
  if (box.empty()) return;
  const auto radius = static_cast<float>(frame_.cornerRadius);
  if (view().shadow() && frame_.inset > kShadowClearance) {
    const gfx::Blur blur{static_cast<float>(frame_.inset - kShadowClearance), gfx::BlurStyle::kOuter};
    DrawBox(canvas, box, radius, 0, {.color = frame_.shadow, .blur = blur});
  }
  // The border takes the outermost row of whole pixels, and the fill what is left.
  const bool bordered = view().border() && gfx::Alpha(frame_.border) != 0;
  if (bordered) DrawBox(canvas, box, radius, 0.5f, gfx::Stroke(frame_.border));
  if (view().fill()) DrawBox(canvas, box, radius, bordered ? 1 : 0, gfx::Fill(frame_.fill));
}

void CElement::OnLeftDown(const PointerEvent& event) {
  if (!tracker_) return CWidget::OnLeftDown(event);
  if (dragMode_ == DragMode::kMove) view().BringToFront();
  tracker_->Press();
}

void CElement::OnLeftUp(const PointerEvent& event) {
  if (tracker_) tracker_->Release();
  // The container of a moved element has to learn that it was dropped.
  if (dragMode_ == DragMode::kNone || dragMode_ == DragMode::kMove) CWidget::OnLeftUp(event);
}

void CElement::LayoutWidth() { contentView_.SetWidth(view().width() - 2 * innerMargin_); }

void CElement::LayoutHeight() { contentView_.SetHeight(view().height() - 2 * innerMargin_); }

}  // namespace zorv::gui
