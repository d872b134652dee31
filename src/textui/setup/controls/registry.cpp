#include "textui/setup/controls/registry.h"

#include "textui/setup/controls/buttons.h"
#include "textui/setup/controls/date_time_controls.h"
#include "textui/setup/controls/left_right_control.h"
#include "textui/setup/controls/numeric_control.h"
#include "textui/setup/controls/option_controls.h"
#include "textui/setup/controls/password_control.h"
#include "textui/setup/controls/statements.h"
#include "textui/setup/controls/string_control.h"

namespace zorv::textui {
namespace {

using engine::ControlType;

template <typename Control>
std::unique_ptr<SetupControl> Make(TextApplication& application, engine::ControlPtr record) {
  return std::make_unique<Control>(application, std::move(record));
}

constexpr struct {
  ControlType type;
  std::unique_ptr<SetupControl> (*create)(TextApplication&, engine::ControlPtr);
} kControlClassRegistry[] = {
    {ControlType::kType14, Make<LeftRightControl>},
    {ControlType::kSubmenu, Make<SubmenuControl>},
    {ControlType::kType2, Make<PromptOnlyControl>},
    {ControlType::kText, Make<TextControl>},
    {ControlType::kString, Make<StringControl>},
    {ControlType::kDate, Make<DateControl>},
    {ControlType::kTime, Make<TimeControl>},
    {ControlType::kOneOf, Make<OneOfControl>},
    {ControlType::kCheckbox, Make<OneOfControl>},
    {ControlType::kSubtitle, Make<MemoStatement>},
    {ControlType::kNumeric, Make<NumericControl>},
    {ControlType::kOrderedList, Make<OrderedListControl>},
    {ControlType::kPassword, Make<PasswordControl>},
    {ControlType::kAction, Make<ActionControl>},
    {ControlType::kResetButton, Make<ResetButtonControl>},
};

}  // namespace

std::unique_ptr<SetupControl> CreateControl(TextApplication& application, engine::ControlPtr record) {
  for (const auto& row : kControlClassRegistry) {
    if (row.type == record->type) return row.create(application, std::move(record));
  }
  return nullptr;
}

}  // namespace zorv::textui
