#include "gui/pages/advanced/form_page.h"

#include "engine/forms/database.h"
#include "gui/framework/input/focus_group.h"
#include "gui/framework/time/deferred_call.h"
#include "gui/pages/advanced/form_ids.h"
#include "gui/pages/questions/statement_row.h"
#include "themes/form_page.h"

namespace zorv::gui {

FormPage::FormPage(engine::PageNumber number, Frame frame)
    : number_(number), frame_(std::move(frame)), node_(Group(themes::form::kFormPage)) {}

FormPage::RowKey FormPage::KeyOf(const engine::ControlRecord& control) {
  return {FormOf(control), control.keyA, control.keyB, control.item ? control.item->index : uint16_t{0}};
}

NodePtr FormPage::BuildBackRow() {
  const auto forgetRow = [this](ControlEvent& event) {
    if (!event.hasValue()) lastFocused_.reset();
  };
  return Node(ControlTypeCode::kStatementRow, themes::form::kBackRow, Bind({.onEvent = forgetRow}),
              {PictureBox(themes::form::kBackArrow), Button(themes::form::kBackButton, frame_.path, frame_.goBack)});
}

void FormPage::SetControls(const std::vector<engine::ControlPtr>& controls) {
  const auto isDynamic = [](const engine::ControlPtr& control) { return IsDynamicControl(*control); };
  if (body_ && controls == controls_ && std::none_of(controls.begin(), controls.end(), isDynamic)) return;
  controls_ = controls;
  const std::vector<Statement> statements = ListStatements(controls_);

  rows_.clear();
  body_ = VerticalList(themes::form::kFormBody);
  if (const auto page = engine::Database().GetPageRecord(number_); page && page->parent != 0) {
    body_->AppendChildNode(BuildBackRow());
  }
  for (const Statement& statement : statements) {
    const RowKey key = KeyOf(*statement.control);
    const NodePtr row = BuildStatementRow(statement, [this, key, control = statement.control](bool inside) {
      if (inside) lastFocused_ = key;
      frame_.showHelp(inside ? control : nullptr);
    });
    rows_.emplace_back(key, row);
    body_->AppendChildNode(row);
  }
  node_->ReplaceChildren({body_});
}

bool FormPage::FocusRow(const RowKey& key) {
  const auto row = std::find_if(rows_.begin(), rows_.end(), [&](const auto& each) { return each.first == key; });
  if (row == rows_.end() || !row->second->Focus()) return false;
  // The row has its place only once the deferred layouts have run.
  RunDeferredCalls();
  GetFocusGroup().SetGlobalFocusView(row->second->view());
  body_->view()->SendCommand(ControlCommand::kRevealFocus);
  return true;
}

bool FormPage::RestoreFocus() { return (lastFocused_ && FocusRow(*lastFocused_)) || node_->Focus(); }

bool FormPage::FocusQuestion(const engine::ControlRecord& control) { return FocusRow(KeyOf(control)); }

}  // namespace zorv::gui
