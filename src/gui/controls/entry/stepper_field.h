// The base of the date and the time field. Closed, it is one line of text. Enter opens three columns, stepped with the
// arrow keys or their buttons, above Set and Cancel; nothing is reported as a new value before Set.
#pragma once

#include <array>
#include <optional>

#include "gui/controls/basic/leaf_control.h"
#include "gui/framework/widgets/live_refresh.h"

namespace zorv::gui {

class CButton;
class CFlowLayout;

class CStepperField : public CLeafControl {
 public:
  static constexpr size_t kColumns = 3;

  struct Column {
    CButton* up = nullptr;
    CLabelWidget* label = nullptr;
    CButton* down = nullptr;
  };

  CLabelWidget& label() const { return label_; }
  const Column& column(size_t index) const { return columns_[index]; }
  bool isOpen() const { return refreshPause_.has_value(); }

  void ApplyProperties(const Style& style) override;
  void SetValueData(ValueData value) override;
  void SetState(ControlState state) override;
  void PickStateColours() override;
  CView* GetInnerView() override;

  void OnClick(const PointerEvent&) override {}
  void OnPointerEnter(const PointerEvent&) override {}
  void OnPointerLeave(const PointerEvent&) override {}
  void OnLeftUpElsewhere(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnFocusOut() override;
  void OnRemoved() override { refreshPause_.reset(); }
  void LayoutWidth() override;

 protected:
  enum class Direction : uint8_t { kUp, kDown };

  explicit CStepperField(CView& parent);

  // Wraps at the two ends; a value outside them just counts on.
  template <class Number>
  static void StepWithin(Number& value, Direction direction, int first, int last) {
    const bool up = direction == Direction::kUp;
    value = static_cast<Number>(value == (up ? last : first) ? (up ? first : last) : value + (up ? 1 : -1));
  }

  virtual Text ColumnText(const efi::Time& value, size_t column) const = 0;
  virtual void Step(efi::Time& value, size_t column, Direction direction) const = 0;
  // The columns are stepped one by one, so together they may name no real moment.
  virtual void MakeValid(efi::Time& /*value*/) const {}

 private:
  void BuildPopup();
  void StyleColumns(const Style& style);
  void StyleButton(CButton& button, const Style& style, const LookProperty<ImageRef>& images);
  void FitHeight();

  bool OpenPopup();
  void ClosePopup();
  bool OnPopupKey(ControlAction action);
  void Select(size_t column);
  void StepColumn(size_t column, Direction direction);
  void OnSet();
  void OnCancel();

  CLabelWidget& label_;
  CView& popup_;
  CFlowLayout& layout_;
  std::array<Column, kColumns> columns_;
  CButton* set_ = nullptr;
  CButton* cancel_ = nullptr;
  std::optional<LiveRefreshPause> refreshPause_;
  efi::Time working_{};
  size_t selected_ = 0;
};

}  // namespace zorv::gui
