#include "gui/pages/questions/question_value.h"

#include "engine/hii/languages.h"
#include "engine/hii/strings.h"
#include "engine/questions/callbacks.h"
#include "engine/questions/questions.h"
#include "engine/variables/cache.h"
#include "gui/framework/nodes/navigation.h"
#include "gui/pages/advanced/advanced_mode.h"
#include "gui/pages/questions/statement.h"
#include "post/boot/order_editing.h"
#include "themes/form_page.h"

namespace zorv::gui {
namespace {

namespace slot = engine::slot;
using engine::ControlPtr, engine::ControlRecord, engine::ControlType;

void ShowEditedLanguage(uint16_t index) {
  IgnoreError(engine::WriteSavedValue(slot::kLanguage, 0, BytesOf(index)));
  const std::string_view code = AsciiFromBytes(engine::EditCache()[slot::kLanguage]);
  if (!code.empty()) engine::Languages().display = code;
}

// An edit can change any condition, and a driver's callback any value, so every entry ends in a refresh.
class QuestionValue : public GuiItemHeader {
 public:
  QuestionValue(ControlPtr control, ValueTypeCode type) : control_(std::move(control)), type_(type) {}

  ValueTypeCode ValueType() const override { return type_; }
  ControlState State() override { return ComputeNodeState(*control_); }
  bool TakesFocus() const override { return !control_->readOnly; }
  bool WantsEvents() const override { return true; }

  void OnEvent(ControlEvent& event) override {
    if (event.code != ControlEventCode::kActivated || !event.hasValue()) return;
    Enter(event);
    RefreshMainPages();
  }

 protected:
  const ControlRecord& control() const { return *control_; }

  // When the engine or the driver refuses the entry, the old value is back and the refresh shows it.
  virtual void Enter(const ControlEvent& event) {
    if (event.number()) IgnoreError(engine::ChangeQuestionNumber(control(), *event.number()));
    if (event.text()) IgnoreError(engine::ChangeQuestionText(control(), *event.text()));
  }

 private:
  ControlPtr control_;
  ValueTypeCode type_;
};

class CheckBoxValue : public QuestionValue {
 public:
  explicit CheckBoxValue(ControlPtr control) : QuestionValue(std::move(control), ValueTypeCode::kBoolean) {}

  ValueData Value() override { return engine::ReadQuestionNumber(control()); }
};

class NumberValue : public QuestionValue {
 public:
  explicit NumberValue(const ControlPtr& control) : QuestionValue(control, NumberTypeOf(*control)) {}

  ValueData Value() override { return engine::ReadQuestionNumber(control()); }
  ControlResource Resource() override {
    return NumericRangeRecord{engine::GetQuestionMinimum(control()), engine::GetQuestionMaximum(control()),
                              engine::GetQuestionStep(control()), NumberBaseOf(control())};
  }
};

class TextValue : public QuestionValue {
 public:
  explicit TextValue(ControlPtr control) : QuestionValue(std::move(control), ValueTypeCode::kString) {}

  ValueData Value() override { return engine::ReadQuestionText(control()); }
  ControlResource Resource() override {
    return StringRangeRecord{static_cast<uint16_t>(engine::GetQuestionMinimum(control())),
                             static_cast<uint16_t>(engine::GetQuestionMaximum(control()))};
  }
};

class OptionValue : public QuestionValue {
 public:
  explicit OptionValue(ControlPtr control) : QuestionValue(std::move(control), ValueTypeCode::kOption) {}

  ControlResource Resource() override {
    // A hidden question keeps whatever value it has, valid or not.
    list_ = State() == ControlState::kSuppressed ? engine::OptionList{} : engine::GetQuestionOptions(control());
    OptionListRecord record;
    for (const engine::Option& option : list_.options) {
      record.options.push_back(engine::HiiGetString(list_.handle, option.text));
    }
    return record;
  }

  ValueData Value() override {
    if (list_.options.empty()) return {};
    const auto current = IndexOf(engine::ReadQuestionNumber(control()));
    const size_t index = current ? *current : Repair();
    return uint64_t{deletesOption() ? 0 : index};
  }

 private:
  bool deletesOption() const {
    return control().variable == slot::kDeleteBootOption || control().variable == slot::kDeleteDriverOption;
  }

  std::optional<size_t> IndexOf(uint64_t value) const {
    for (size_t i = 0; i < list_.options.size(); ++i) {
      if (list_.options[i].value == value) return i;
    }
    return std::nullopt;
  }

  // What is shown is what a save stores, so a value that is no option becomes the default or else the smallest option.
  size_t Repair() const {
    if (control().variable == slot::kBootOrder || control().variable == slot::kDriverOrder) return 0;
    const auto& options = list_.options;
    if (!control().standardDefault.empty()) {
      const auto byDefault = IndexOf(engine::ReadQuestionNumber(control(), engine::ValueSource::kStandardDefault));
      if (byDefault && !IsError(engine::WriteQuestionNumber(control(), options[*byDefault].value))) return *byDefault;
    }
    const auto smallest =
        std::min_element(options.begin(), options.end(), [](auto& a, auto& b) { return a.value < b.value; });
    IgnoreError(engine::WriteQuestionNumber(control(), smallest->value));
    return static_cast<size_t>(smallest - options.begin());
  }

  void Enter(const ControlEvent& event) override {
    if (!event.number() || *event.number() >= list_.options.size()) return;
    const auto index = static_cast<uint16_t>(*event.number());
    const uint64_t value = list_.options[index].value;
    if (IsError(engine::ChangeQuestionNumber(control(), value))) return;
    if (control().variable == slot::kLanguage) ShowEditedLanguage(index);
    if (deletesOption() && index != 0) {
      const auto remove =
          control().variable == slot::kDeleteBootOption ? post::DeleteBootOption : post::DeleteDriverOption;
      IgnoreError(remove(static_cast<uint16_t>(value)));
      GetAdvancedMode().ReattachPageNodes();
    }
  }

  engine::OptionList list_;
};

class DateTimeValue : public QuestionValue {
 public:
  using QuestionValue::QuestionValue;

  ValueData Value() override {
    const Result<efi::Time> time = engine::ReadRtcDateTime(control());
    return time ? ValueData{*time} : ValueData{};
  }

  void OnEvent(ControlEvent& event) override {
    if (event.code == ControlEventCode::kClosed) RefreshMainPages();
    QuestionValue::OnEvent(event);
  }

 private:
  void Enter(const ControlEvent& event) override {
    const auto* entered = std::get_if<efi::Time>(&event.value);
    if (!entered) return;
    efi::Time time = engine::ReadRtcDateTime(control()).valueOr(*entered);
    if (control().type == ControlType::kDate) {
      std::tie(time.year, time.month, time.day) = std::tie(entered->year, entered->month, entered->day);
    } else {
      std::tie(time.hour, time.minute, time.second) = std::tie(entered->hour, entered->minute, entered->second);
    }
    engine::SaveQuestionOldValue(&control());
    if (IsError(engine::WriteRtcDateTime(control(), time))) return;
    const bool inOwnStorage =
        (control().question.U8(engine::field::kKindFlags) & efi::kIfrStorageMask) == efi::kIfrStorageVariable;
    if (control().interactive && inOwnStorage) IgnoreError(engine::QuestionValueChanged(control()));
  }
};

}  // namespace

DisplayBase NumberBaseOf(const ControlRecord& control) {
  switch (engine::GetNumberDisplay(control)) {
    case engine::NumberDisplay::kSigned:
      return DisplayBase::kSignedDecimal;
    case engine::NumberDisplay::kUnsigned:
      return DisplayBase::kUnsignedDecimal;
    case engine::NumberDisplay::kHexadecimal:
      return DisplayBase::kHexadecimal;
  }
}

ValueTypeCode NumberTypeOf(const ControlRecord& control) {
  using enum ValueTypeCode;
  const bool isSigned = NumberBaseOf(control) == DisplayBase::kSignedDecimal;
  switch (engine::GetQuestionStorageWidth(control)) {
    case sizeof(uint8_t):
      return isSigned ? kInt8 : kUint8;
    case sizeof(uint16_t):
      return isSigned ? kInt16 : kUint16;
    case sizeof(uint32_t):
      return isSigned ? kInt32 : kUint32;
    default:
      return isSigned ? kInt64 : kUint64;
  }
}

NodePtr BuildValueNode(const ControlPtr& control) {
  using std::make_shared;
  using Type = ControlTypeCode;
  switch (control->type) {
    case ControlType::kOneOf:
      return Node(Type::kDropDown, themes::form::kOptionValue, make_shared<OptionValue>(control));
    case ControlType::kCheckbox:
    case ControlType::kCheckboxExt:
      return Node(Type::kCheckBox, themes::form::kCheckBoxValue, make_shared<CheckBoxValue>(control));
    case ControlType::kNumeric:
      return Node(Type::kEditBox, themes::form::kEditValue, make_shared<NumberValue>(control));
    case ControlType::kString:
      return Node(Type::kEditBox, themes::form::kEditValue, make_shared<TextValue>(control));
    case ControlType::kDate:
      return Node(Type::kDateField, themes::form::kDateTimeValue,
                  make_shared<DateTimeValue>(control, ValueTypeCode::kDate));
    case ControlType::kTime:
      return Node(Type::kTimeField, themes::form::kDateTimeValue,
                  make_shared<DateTimeValue>(control, ValueTypeCode::kTime));
    default:
      return nullptr;
  }
}

void ChooseLanguage(uint16_t index) {
  IgnoreError(engine::WriteEditValue(slot::kLanguage, 0, BytesOf(index)));
  ShowEditedLanguage(index);
  RefreshMainPages();
}

}  // namespace zorv::gui
