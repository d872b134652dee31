// The value control of a time question. Its columns are hour, minute and second, and do not carry into each other.
#pragma once

#include "gui/controls/entry/stepper_field.h"

namespace zorv::gui {

class CTimeField : public CStepperField {
 public:
  explicit CTimeField(CView& parent) : CStepperField(parent) {}

 private:
  Text ColumnText(const efi::Time& value, size_t column) const override;
  void Step(efi::Time& value, size_t column, Direction direction) const override;
};

}  // namespace zorv::gui
