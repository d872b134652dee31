// A number, typed in place or stepped with plus and minus.
#pragma once

#include "textui/setup/controls/replaceable.h"

namespace zorv::textui {

// A field of one line in the value column.
class NumericEditBase : public SetupControl {
 public:
  using SetupControl::SetupControl;

  int GetControlHeight() const override { return RowsFor(Prompt(), promptWidth()); }

 protected:
  // What the field shows while it is not being edited.
  virtual Text ValueText() const = 0;
  Text FieldText() const { return editing() ? typed_ : ValueText(); }

  // The first character of an edit replaces the value.
  Status Type(char16_t character);
  Status RemoveLastCharacter();

 private:
  void DrawContent() override;
  size_t MaxCharacters() const;

  Text typed_;
};

class NumericControl : public Replaceable<NumericControl, NumericEditBase> {
 public:
  NumericControl(TextApplication& application, engine::ControlPtr record);

 private:
  Text ValueText() const override;
  Status OnInput(Action& action) override;

  // Signed numbers are kept sign-extended to 64 bits.
  uint64_t Extended(uint64_t stored) const;
  bool IsBelow(uint64_t a, uint64_t b) const;
  bool InRange(uint64_t value) const { return !IsBelow(value, minimum_) && !IsBelow(maximum_, value); }
  // One that is stored out of range gives way to the default, and then to the nearest limit.
  uint64_t Value() const;
  // Nothing for a number that 64 bits do not hold.
  std::optional<uint64_t> ParseNumber(TextView text) const;
  Status Commit();
  Status Step(bool up);

  bool signed_;
  int base_;
  uint64_t minimum_;
  uint64_t maximum_;
};

}  // namespace zorv::textui
