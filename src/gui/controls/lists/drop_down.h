// Shows the current option and opens a list of all of them. It reports the index of the chosen option and changes only
// when that index comes back.
#pragma once

#include <optional>

#include "gui/controls/basic/leaf_control.h"
#include "gui/framework/widgets/live_refresh.h"

namespace zorv::gui {

class CButton;
class CListBox;

class CDropDown : public CLeafControl {
 public:
  explicit CDropDown(CView& parent);

  CLabelWidget& label() const { return label_; }
  CButton& arrow() const { return arrow_; }
  CListBox& list() const { return list_; }
  bool isOpen() const { return refreshPause_.has_value(); }

  // The Picture properties are the arrow's.
  void ApplyProperties(const Style& style) override;
  void SetResource(ControlResource resource) override;
  void SetValueType(ValueTypeCode type) override;
  void SetValueData(ValueData value) override;
  void SetState(ControlState state) override;
  void PickStateColours() override;
  CView* GetInnerView() override;

  void OnClick(const PointerEvent& event) override;
  void OnLeftUpElsewhere(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnFocusOut() override;
  // What the arrow and the list send up stops here.
  void OnCommand(ControlCommand) override {}
  void OnRemoved() override { refreshPause_.reset(); }
  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  void ShowCurrentOption();
  void ShowOption(const OptionListRecord& list, TextView option);
  void ShowFrameAndArrow();
  Look pickedLook() const;

  void PrepareList();
  void PlaceList();
  void SetListShown(bool on);
  void Open();
  void Close();
  void OnArrow();
  void OnListEvent(ControlEvent& event);

  CLabelWidget& label_;
  CButton& arrow_;
  CListBox& list_;
  std::optional<LiveRefreshPause> refreshPause_;
  // From the header of the shown option; 0 leaves the theme's.
  Color optionColor_ = 0;
  Color optionFill_ = 0;
  bool showsStatus_ = false;
  bool flipUp_ = true;
};

}  // namespace zorv::gui
