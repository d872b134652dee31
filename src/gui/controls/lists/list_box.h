// The options of an option list as scrolling rows. It keeps a current choice and a highlighted row, and reports the
// index of the row that is chosen.
#pragma once

#include <vector>

#include "gui/controls/basic/leaf_control.h"

namespace zorv::gui {

class CListItem;
class CScrollView;

class CListBox : public CLeafControl {
 public:
  static constexpr ClassInfoRecord kClassInfo{"CListBox"};
  static constexpr size_t kMaxVisibleRows = 10;

  explicit CListBox(CView& parent);
  const ClassInfoRecord* classInfo() const override { return &kClassInfo; }

  // The font and the colours of the rows that are built from now on.
  void ApplyRowStyle(const Style& style);
  // Lights the current row, or the first if there is no such row, and brings it into sight.
  void HighlightCurrent();

  void ApplyProperties(const Style& style) override;
  void SetResource(ControlResource resource) override;
  void SetValueData(ValueData value) override;
  CView* GetInnerView() override;

  void OnClick(const PointerEvent&) override {}
  void OnLeftUpElsewhere(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  enum class Scroll : uint8_t { kAtOnce, kSlide };

  void BuildRows(const OptionListRecord& list);
  CListItem& AddRow(TextView option);
  void SetRowWidth(CListItem& row);
  size_t visibleRows() const;
  void FitHeight();

  bool OnRowKey(ControlAction action);
  void SetLit(bool on);
  void Highlight(size_t index, Scroll scroll);
  void Reveal(const CView& row, Scroll scroll);
  bool AboveViewport(const CView& row) const;
  bool BelowViewport(const CView& row) const;
  bool StatusMode() const;
  void PageUp();
  void PageDown();
  void Step(size_t index);
  void Choose(size_t index);
  void ReportChoice(size_t index);
  void ReportClosed();

  CScrollView& scroll_;
  std::vector<CListItem*> rows_;
  PerLook<Color> rowText_;
  PerLook<Color> rowBackground_;
  size_t current_ = 0;
  size_t highlighted_ = 0;
  bool lit_ = false;
  bool fitRows_ = true;
  bool frameAdded_ = false;
  bool reportClose_ = false;
};

}  // namespace zorv::gui
