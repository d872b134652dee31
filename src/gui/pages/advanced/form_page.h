// One form as a page of Advanced Mode: a row that shows where the user is and leads back, then a row per statement.
#pragma once

#include "gui/pages/questions/statement.h"

namespace zorv::gui {

class FormPage {
 public:
  // What the frame around the page does for it.
  struct Frame {
    TextSource path;
    Action goBack;
    // Null when the focus leaves a row.
    std::function<void(const engine::ControlPtr& control)> showHelp;
  };

  FormPage(engine::PageNumber number, Frame frame);

  engine::PageNumber number() const { return number_; }
  const NodePtr& node() const { return node_; }

  // Makes the rows anew when the controls are others than last time, or when one of them is a dynamic list.
  void SetControls(const std::vector<engine::ControlPtr>& controls);

  // Focuses the row that had the focus last, else the first, and scrolls to it. Says whether there was one.
  bool RestoreFocus();
  bool FocusQuestion(const engine::ControlRecord& control);

 private:
  // Names a row across a rebuild.
  struct RowKey {
    efi::FormId form;
    uint16_t keyA, keyB, item;
    bool operator==(const RowKey&) const = default;
  };
  static RowKey KeyOf(const engine::ControlRecord& control);

  NodePtr BuildBackRow();
  bool FocusRow(const RowKey& key);

  engine::PageNumber number_;
  Frame frame_;
  NodePtr node_;
  NodePtr body_;
  std::vector<engine::ControlPtr> controls_;
  std::vector<std::pair<RowKey, NodePtr>> rows_;
  std::optional<RowKey> lastFocused_;
};

}  // namespace zorv::gui
