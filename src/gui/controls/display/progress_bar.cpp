#include "gui/controls/display/progress_bar.h"

#include <algorithm>

#include "themes/palette.h"

namespace zorv::gui {
namespace {

constexpr int kFull = 100;
constexpr int kRim = 1;

int Percent(uint64_t value, uint64_t maximum) {
  if (maximum == 0) maximum = kFull;
  return static_cast<int>(std::min(value, maximum) * kFull / maximum);
}

int InsideRim(int length) { return std::max(length - 2 * kRim, 0); }

}  // namespace

CProgressBar::CProgressBar(CView& parent) : CControl(parent), fill_(contentView().AddChild()) {
  view().SetBackgroundColor(palette::kDivider);
  fill_.SetPosition(kRim, kRim);
  fill_.SetBackgroundColor(palette::kProgress);
}

void CProgressBar::SetValueData(ValueData value) {
  if (const auto* progress = std::get_if<ProgressValue>(&value)) percent_ = Percent(progress->value, progress->maximum);
  if (const auto* number = std::get_if<uint64_t>(&value)) percent_ = Percent(*number, kFull);
  CControl::SetValueData(std::move(value));
  LayoutWidth();
}

void CProgressBar::LayoutWidth() {
  CControl::LayoutWidth();
  fill_.SetWidth(InsideRim(view().width()) * percent_ / kFull);
}

void CProgressBar::LayoutHeight() {
  CControl::LayoutHeight();
  fill_.SetHeight(InsideRim(contentView().height()));
}

}  // namespace zorv::gui
