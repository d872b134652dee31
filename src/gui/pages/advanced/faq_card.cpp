#include "gui/pages/advanced/faq_card.h"

#include "strings/advanced_mode.h"
#include "themes/advanced_mode.h"

namespace zorv::gui {

NodePtr FaqButton(const Style& style) {
  using namespace themes::advanced;
  const NodePtr card = Group(kFaqCard, {PictureBox(kFaqPicture), Label(kFaqText, str::kFaqCardText)});
  card->SetHidden(true);
  const auto show = [card](bool shown) {
    card->SetHidden(!shown);
    card->ApplyNodeUpdates();
    if (shown) card->view()->BringToFront();
  };
  return Button(
      style | style::ReportHover, str::kSearchOnFaq, [show] { show(true); }, show);
}

}  // namespace zorv::gui
