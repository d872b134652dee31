#include "gui/pages/qx_mode/card.h"

namespace zorv::gui {

void AddCard(GuiNode& page, const themes::qx::Card& card, ImageRef icon, efi::StringId title) {
  Add(page, {PictureBox(card.plate()), PictureBox(card.icon() | style::Picture(icon)), Label(card.title(), title)});
}

void Add(GuiNode& page, const Nodes& parts) {
  for (const NodePtr& part : parts) page.AppendChildNode(part);
}

}  // namespace zorv::gui
