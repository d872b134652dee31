#include "gui/framework/widgets/boxed_label_widget.h"

#include "gui/framework/screen/display_scale.h"

namespace zorv::gui {
namespace {

constexpr int kPadding = 3;
constexpr int kInitialSize = 100;
constexpr int kInitialTextWidth = 300;
constexpr int kTextSize = 12;

}  // namespace

CBoxedLabelWidget::CBoxedLabelWidget(CView& parent) : CWidget(parent), label_(Create<CLabelWidget>(view())) {
  view().SetVisible(false);
  view().SetSize(kInitialSize, kInitialSize);
  view().SetBackgroundColor(gfx::kWhite);
  label_.SetTextSize(ScaleY(kTextSize));
  label_.view().SetForegroundColor(gfx::kBlack);
  label_.view().SetPosition(kPadding, kPadding);
  label_.view().SetWidth(kInitialTextWidth);
  label_.view().SetAutoHeight(true);
}

void CBoxedLabelWidget::SetText(TextView text) {
  label_.SetText(text);
  view().SetSize(label_.view().width() + 2 * kPadding, label_.view().height() + 2 * kPadding);
}

void CBoxedLabelWidget::LayoutWidth() { label_.view().SetWidth(view().width() - 2 * kPadding); }

}  // namespace zorv::gui
