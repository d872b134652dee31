#include "gui/pages/questions/statement_row.h"

#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "engine/questions/questions.h"
#include "gui/pages/advanced/form_ids.h"
#include "gui/pages/questions/activation.h"
#include "gui/pages/questions/question_value.h"
#include "gui/pages/questions/readout_nodes.h"
#include "gui/pages/questions/timed_refresh.h"
#include "themes/form_page.h"

namespace zorv::gui {
namespace {

using engine::ControlPtr, engine::ControlRecord, engine::ControlType;

constexpr TextView kSeparatorPrompt = u":--:";

class RowItem : public GuiItemHeader {
 public:
  RowItem(const ControlPtr& control, std::function<void(bool)> onFocus)
      : control_(control), refresh_(control), onFocus_(std::move(onFocus)) {}

  ControlState State() override { return ComputeNodeState(*control_); }
  bool WantsEvents() const override { return true; }
  void OnEvent(ControlEvent& event) override {
    if (event.code == ControlEventCode::kRowFocus) onFocus_(!event.hasValue());
  }
  bool OnRefreshTick() override { return refresh_.Tick(); }
  bool OnPageShown() override { return refresh_.OnPageShown(); }

 private:
  ControlPtr control_;
  TimedRefresh refresh_;
  std::function<void(bool)> onFocus_;
};

bool IsSubtitle(const ControlRecord& control) {
  return control.type == ControlType::kSubtitle || control.question.Is(efi::IfrOp::kSubtitle);
}

bool IsPressed(const ControlRecord& control) {
  return control.isSubmenu() || control.type == ControlType::kPassword || control.type == ControlType::kAction;
}

// A part of the row, which is grayed and hidden with it.
NodePtr Part(ControlTypeCode type, const Style& style, const ControlPtr& control, Binding binding = {}) {
  binding.state = [control] { return ComputeNodeState(*control); };
  binding.takesFocus = !control->readOnly;
  return Node(type, style, Bind(std::move(binding)));
}

void AppendPressedRow(GuiNode& row, const Statement& statement) {
  const ControlPtr& control = statement.control;
  if (control->isSubmenu())
    row.AppendChildNode(Part(ControlTypeCode::kPictureBox, themes::form::kReferenceArrow, control));
  row.AppendChildNode(Part(ControlTypeCode::kButton, themes::form::kPromptButton, control,
                           TextBinding(statement.prompt, [control] { ActivateQuestion(*control); })));
}

void AppendTextRow(GuiNode& row, const Statement& statement) {
  const ControlPtr& control = statement.control;
  if (statement.prompt() == kSeparatorPrompt) {
    row.AppendChildNode(Part(ControlTypeCode::kShape, themes::form::kSeparator, control));
    return;
  }
  const bool isInformation = FormOf(*control) == kInformationForm;
  const auto secondText = [control] { return engine::HiiText(control->handle, engine::GetSecondTextId(*control)); };
  row.AppendChildNode(Part(ControlTypeCode::kTextLabel,
                           isInformation ? themes::form::kInformationPrompt : themes::form::kTextPrompt, control,
                           TextBinding(statement.prompt)));
  row.AppendChildNode(Part(ControlTypeCode::kTextLabel,
                           isInformation ? themes::form::kInformationValue : themes::form::kTextValue, control,
                           TextBinding(secondText)));
}

void AppendQuestionRow(GuiNode& row, const Statement& statement) {
  Binding prompt = TextBinding(statement.prompt);
  // A row owns its prompt, and reports stop when it goes.
  prompt.onEvent = [&row](ControlEvent& event) {
    if (event.code == ControlEventCode::kTextLabelClicked) row.Focus();
  };
  const Nodes readouts = BuildReadoutNodes(statement.control);
  const Style promptStyle = themes::form::PromptBeside(static_cast<int>(readouts.size()));
  row.AppendChildNode(Part(ControlTypeCode::kTextLabel, promptStyle, statement.control, std::move(prompt)));
  for (const NodePtr& readout : readouts) row.AppendChildNode(readout);
  row.AppendChildNode(BuildValueNode(statement.control));
}

const Style& RowStyle(const ControlRecord& control) {
  if (IsSubtitle(control) || control.type == ControlType::kText) return themes::form::kTextRow;
  return control.isSubmenu() ? themes::form::kReferenceRow : themes::form::kQuestionRow;
}

}  // namespace

NodePtr BuildStatementRow(const Statement& statement, std::function<void(bool inside)> onFocus) {
  const ControlPtr& control = statement.control;
  NodePtr row =
      Node(ControlTypeCode::kStatementRow, RowStyle(*control), std::make_shared<RowItem>(control, std::move(onFocus)));
  if (IsSubtitle(*control)) {
    row->AppendChildNode(
        Part(ControlTypeCode::kTextLabel, themes::form::kSubtitle, control, TextBinding(statement.prompt)));
  } else if (IsPressed(*control)) {
    AppendPressedRow(*row, statement);
  } else if (control->type == ControlType::kText) {
    AppendTextRow(*row, statement);
  } else {
    AppendQuestionRow(*row, statement);
  }
  return row;
}

}  // namespace zorv::gui
