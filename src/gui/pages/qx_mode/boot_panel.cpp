#include "gui/pages/qx_mode/boot_panel.h"

#include "engine/variables/cache.h"
#include "gui/controls/containers/drag_list_container.h"
#include "gui/pages/access.h"
#include "gui/pages/boot/boot_menu_popup.h"
#include "gui/pages/qx_mode/card.h"
#include "strings/qx_mode.h"

namespace zorv::gui {

using namespace themes::qx;

BootPanel::BootPanel(NodePtr above)
    : above_(std::move(above)), bar_({}, kBootBarItem, BootOrderList::HiddenOptions::kLeftOut) {}

void BootPanel::AddTo(GuiNode& page) {
  Add(page, {
                plate_ = PictureBox({}),
                icon_ = PictureBox({}),
                title_ = Label({}, str::kBootPriority),
                dragHint_ = Label({}, str::kDragTheItems),
                keyHint_ = Label({}, str::kMoveWithKeys),
                switchAll_ = Button({}, str::kSwitchAll, [this] { OnSwitchAll(); }),
                bar_.node(),
                ForAdministrator(Button(kBootMenuButton, str::kBootMenuButton, ShowBootMenuPopup)),
            });
  Place();
}

void BootPanel::Place() {
  const Card& card = above_->hidden() ? kTallBootCard : kBootCard;
  plate_->SetStyle(card.plate());
  icon_->SetStyle(card.icon() | style::Picture(art::kBootPriorityIcon));
  title_->SetStyle(BootTitle(card));
  dragHint_->SetStyle(BootHint(card, 0));
  keyHint_->SetStyle(BootHint(card, 1));
  switchAll_->SetStyle(SwitchAllButton(card));
  bar_.node()->SetStyle(BootBar(card));
}

void BootPanel::OnSwitchAll() {
  above_->SetHidden(!above_->hidden());
  Place();
  RefreshMainPages();
  bar_.node()->widgetAs<CDragListContainer>()->Relayout();
}

void BootPanel::SaveBootBarOrder() {
  const auto order = bar_.Rearrange(post::BootOptions().EditedOrder());
  // The size stays the same, so nothing has to be allocated.
  if (order) IgnoreError(engine::EditCache().Write(engine::slot::kBootOrder, 0, ElementBytes(*order)));
}

}  // namespace zorv::gui
