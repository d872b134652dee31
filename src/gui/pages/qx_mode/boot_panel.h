// The boot priority card of QxMode: the bar of options to rearrange, and the button of the boot menu.
#pragma once

#include "gui/pages/boot/boot_order_list.h"

namespace zorv::gui {

class BootPanel {
 public:
  // "Switch all" puts the card in the place of `above` as well.
  explicit BootPanel(NodePtr above);

  void AddTo(GuiNode& page);

  // Lists the order that is being edited.
  void BuildBootBarItems() { bar_.Fill(post::BootOptions().EditedOrder()); }
  // Makes the user's arrangement an edit of the boot order.
  void SaveBootBarOrder();

 private:
  void OnSwitchAll();
  void Place();

  NodePtr above_;
  BootOrderList bar_;
  NodePtr plate_, icon_, title_, switchAll_, dragHint_, keyHint_;
};

}  // namespace zorv::gui
