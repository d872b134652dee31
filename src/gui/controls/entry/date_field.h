// The value control of a date question. Its columns are day, month and year.
#pragma once

#include "gui/controls/entry/stepper_field.h"

namespace zorv::gui {

class CDateField : public CStepperField {
 public:
  explicit CDateField(CView& parent) : CStepperField(parent) {}

 private:
  Text ColumnText(const efi::Time& value, size_t column) const override;
  void Step(efi::Time& value, size_t column, Direction direction) const override;
  void MakeValid(efi::Time& value) const override;
};

}  // namespace zorv::gui
