// The main window: the view under which all pages live, and above it the hint box and the pointer.
#pragma once

#include "base/result.h"
#include "gui/framework/widgets/widget.h"

namespace zorv::gui {

class CBoxedLabelWidget;

enum class PointerShape : uint8_t { kArrow, kHand };

class CMainWindow : public CWidget {
 public:
  static constexpr ClassInfoRecord kClassInfo{"CMainWindow"};

  explicit CMainWindow(CView& root);
  const ClassInfoRecord* classInfo() const override { return &kClassInfo; }

  CBoxedLabelWidget& hintBox() const { return hintBox_; }
  CView& pointerIcon() const { return pointerIcon_; }

  PointerShape pointerShape() const { return pointerShape_; }
  void SetPointerShape(PointerShape shape);

 private:
  CBoxedLabelWidget& hintBox_;
  CView& pointerIcon_;
  PointerShape pointerShape_ = PointerShape::kArrow;
};

// Builds a fresh window over the attached frame buffer. Our image package must be loaded, for the pointer.
Status OpenMainWindow();
// Destroys every view and widget. Not from inside a loop.
void CloseMainWindow();

// Only between the two.
CMainWindow& GetMainWindow();

}  // namespace zorv::gui
