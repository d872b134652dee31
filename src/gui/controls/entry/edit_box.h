// The entry field for numbers, strings and passwords. Typing happens at the end of the text, within the limits of the
// control's resource, and Enter reports the result.
#pragma once

#include <optional>

#include "base/secret.h"
#include "gui/controls/basic/leaf_control.h"
#include "gui/controls/entry/number_range.h"

namespace zorv::gui {

class CEditBox : public CLeafControl {
 public:
  explicit CEditBox(CView& parent);

  CLabelWidget& label() const { return label_; }

  void ApplyProperties(const Style& style) override;
  // Replaces the typed text too. A password is wiped from `value` and not kept in valueData().
  void SetValueData(ValueData value) override;
  void PickStateColours() override;
  CView* GetInnerView() override;

  void OnClick(const PointerEvent& event) override;
  void OnLeftUpElsewhere(const PointerEvent& event) override;
  bool OnKey(ControlAction action) override;
  void OnFocusOut() override;
  void LayoutWidth() override;
  void LayoutHeight() override;

 private:
  bool isPassword() const { return valueType() == ValueTypeCode::kPassword; }
  bool isString() const { return valueType() == ValueTypeCode::kString; }
  // Nothing unless the value is a number with limits.
  std::optional<NumberRange> range() const;
  DisplayBase base() const;
  StringRangeRecord lengths() const;
  bool editable() const { return hasValue_ && lengths().maximumLength != 0; }
  std::optional<uint64_t> ParseNumber(const Secret& text) const;
  Secret FormatNumber(uint64_t number) const;

  void SetCommitted(Secret text);
  void Revert();
  void Show(const Secret& text);

  bool CommitBeforeHotKey();
  bool OnEditKey(ControlAction action);
  bool OnPlusOrMinus(ControlAction action);
  void StepNumber(const NumberRange& range, bool up);
  void Backspace();
  bool TypeSpace();
  bool TypeCharacter(ControlAction action);
  char16_t Accept(char16_t character, ControlAction action);
  char16_t ReportPasswordKey(ControlAction action);

  void CommitIfAutomatic();
  bool Commit();
  bool CommitPassword();
  void CommitString();
  void CommitNumber(const NumberRange& range);

  CLabelWidget& label_;
  Secret committed_;
  Secret typed_;
  bool hasValue_ = false;
  bool dirty_ = false;
  bool autoCommit_ = false;
  bool reportPassword_ = false;
};

}  // namespace zorv::gui
