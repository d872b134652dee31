// A date or a time, edited in place in three fields.
#pragma once

#include <array>

#include "textui/setup/controls/replaceable.h"

namespace zorv::textui {

// Its edits are public, for the board code that replaces how keys lead to them.
class DateTimeControl : public SetupControl {
 public:
  using SetupControl::SetupControl;

  void SetFocus(bool focused) override;
  int GetControlHeight() const override { return RowsFor(Prompt(), promptWidth()); }

  // Does what the key means, after committing an edit that it does not continue.
  Status Edit(ControlAction meaning, const Action& action);

  void SelectNeighbourField(int direction);
  // Writes the stepped value at once, and leaves it as an edit under way.
  Status StepField(int direction);
  // Shifts the digit in from the right.
  Status TypeDigit(char16_t digit);
  Status CancelEdit();

 protected:
  static constexpr int kFieldCount = 3;

  struct Field {
    int minimum;
    int maximum;
    size_t digits;
  };
  using Values = std::array<int, kFieldCount>;

  virtual Field FieldAt(int index) const = 0;
  virtual Values Split(const efi::Time& time) const = 0;
  virtual efi::Time Merged(efi::Time time, Values values) const = 0;
  // What stands before the first field, and between two of them.
  virtual Text Opening(const efi::Time& time) const = 0;
  virtual char16_t Separator() const = 0;
  // Writes a value after a step in that direction.
  virtual Status WriteStepped(efi::Time time, int direction) const;

 private:
  void DrawContent() override;
  Status OnInput(Action& action) override;

  Text FieldText(const efi::Time& time, int index) const;
  Status StartEdit();
  Status Commit();

  int field_ = 0;
  Text typed_;
};

// Month, day and year.
class DateControl : public Replaceable<DateControl, DateTimeControl> {
 public:
  using Replaceable::Replaceable;

 private:
  Field FieldAt(int index) const override;
  Values Split(const efi::Time& time) const override { return {time.month, time.day, time.year}; }
  efi::Time Merged(efi::Time time, Values values) const override;
  Text Opening(const efi::Time& time) const override;
  char16_t Separator() const override { return u'/'; }
  Status WriteStepped(efi::Time time, int direction) const override;
};

class TimeControl : public Replaceable<TimeControl, DateTimeControl> {
 public:
  using Replaceable::Replaceable;

 private:
  Field FieldAt(int index) const override;
  Values Split(const efi::Time& time) const override { return {time.hour, time.minute, time.second}; }
  efi::Time Merged(efi::Time time, Values values) const override;
  Text Opening(const efi::Time&) const override { return u"["; }
  char16_t Separator() const override { return u':'; }
};

}  // namespace zorv::textui
