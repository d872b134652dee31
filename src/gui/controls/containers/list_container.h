// The common part of the containers whose children lie along one axis in a scrolling viewport.
#pragma once

#include "gui/framework/widgets/control.h"

namespace zorv::gui {

class CScrollView;

class CListContainer : public CControl {
 public:
  void ApplyProperties(const Style& style) override;
  CView* GetInnerView() override { return &content(); }
  void LayoutWidth() override;
  void LayoutHeight() override;

  // The view that scrolls, and the one that it is seen through.
  CView& content() const;
  CView& viewport() const;
  CScrollView& scrollView() const { return scrollView_; }

 protected:
  CListContainer(CView& parent, Axis scrollAxis);

  // In design pixels. The spacing is also the margin kept around a child that is scrolled into sight.
  int startOffset() const { return startOffset_; }
  int spacing() const { return spacing_; }

  // Comes before every measurement of where a child is.
  void StopScrolling();
  bool SticksOut(const CView& child, Axis axis, SlideEdge edge) const;
  void SlideTo(const CView& child, Axis axis, SlideEdge edge, int margin);
  // Slides only for a view of the content that sticks out at that edge.
  void Reveal(const CView& child, Axis axis, SlideEdge edge, int margin);

  // Home and End of a list that the focus group's members make up.
  bool FocusFirstMember(Axis axis);
  bool FocusLastMember(Axis axis);

  void RecordAndMarkFocus();

 private:
  CScrollView& scrollView_;
  int startOffset_ = 0;
  int spacing_ = 0;
};

}  // namespace zorv::gui
