// A widget with a frame (shadow, border, fill), a clipping content view for its children, and ways of being dragged.
#pragma once

#include <memory>

#include "gui/framework/widgets/widget.h"

namespace zorv::gui {

class PointerTracker;

enum class DragMode : uint8_t {
  kNone,
  kMove,  // A press also brings the view to the front.
  kResize,
  kKinetic,
};

struct Frame {
  Color fill = 0x80FFFFFF;
  Color border = 0xFF404040;
  Color shadow = gfx::kBlack;
  int cornerRadius = 5;
  // From the view's edge to the frame: the room for the shadow.
  int inset = 10;

  constexpr bool operator==(const Frame&) const = default;
};

class CElement : public CWidget {
 public:
  static constexpr int kDefaultInnerMargin = 30;

  explicit CElement(CView& parent, int innerMargin = kDefaultInnerMargin, const Frame& frame = {});
  ~CElement() override;

  CView& contentView() const { return contentView_; }
  // On every side of the content view; 0 for all controls.
  int innerMargin() const { return innerMargin_; }

  // The view's shadow, border and fill flags say which layers are drawn.
  const Frame& frame() const { return frame_; }
  void SetFrame(const Frame& frame);
  void SetFrameColors(Color border, Color fill);

  DragMode dragMode() const { return dragMode_; }
  void SetDragMode(DragMode mode);
  bool dragging() const;

  void Draw(gfx::Canvas& canvas) override;
  void OnLeftDown(const PointerEvent& event) override;
  void OnLeftUp(const PointerEvent& event) override;
  // The content view follows the view.
  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  CView& contentView_;
  int innerMargin_;
  Frame frame_;
  DragMode dragMode_ = DragMode::kNone;
  std::unique_ptr<PointerTracker> tracker_;
};

}  // namespace zorv::gui
