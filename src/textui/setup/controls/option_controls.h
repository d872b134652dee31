// The questions whose values are options: one of them, or all of them in some order. Both open a list popup.
#pragma once

#include <memory>

#include "engine/questions/questions.h"
#include "textui/popups/popup_selection.h"
#include "textui/setup/controls/setup_control.h"

namespace zorv::textui {

// Also shows a check box, as "Disabled" or "Enabled".
class OneOfControl : public SetupControl {
 public:
  OneOfControl(TextApplication& application, engine::ControlPtr record);

  void SetFocus(bool focused) override;
  int GetControlHeight() const override;
  Status Draw() override;

 protected:
  void OpenPopup(const engine::OptionList& list, int selected);
  // Shows the popup's options anew.
  virtual void LoadPopup();
  // Keys belong to the popup while it is open. OnPopupClosed follows the one that closes it.
  Status SendToPopup(Action& action);
  virtual Status OnPopupClosed(std::optional<int> chosen);

  std::unique_ptr<PopupSelection> popup_;
  // In the popup's order.
  engine::OptionList popupOptions_;

 private:
  void DrawContent() override;
  Status OnInput(Action& action) override;

  // The option that the value stands for. A value that is none of them is replaced in the edit cache.
  size_t RepairSelection(const engine::OptionList& list) const;
  Status Step(int direction) const;
  std::optional<uint16_t> NeighbourInOrder(bool previous) const;

  bool popupClosed_ = false;
  std::optional<int> chosen_;
};

class OrderedListControl : public OneOfControl {
 public:
  using OneOfControl::OneOfControl;

  int GetControlHeight() const override;

 private:
  void DrawContent() override;
  Status OnInput(Action& action) override;
  Status OnPopupClosed(std::optional<int> chosen) override;
  // One column wider than a one-of's, around the entry being moved.
  void LoadPopup() override;

  // The options in the order that the value gives them.
  engine::OptionList ArrangeOrderedList() const;
  // Plus and minus, or what a drag with the mouse amounts to.
  ControlAction MeaningInPopup(const Action& action);
  Status MoveOrderedListEntry(int direction);

  int position_ = 0;
  bool dragging_ = false;
};

}  // namespace zorv::textui
