#include "gui/controls/display/animated_image_button.h"

namespace zorv::gui {
namespace {

constexpr Milliseconds kTransitionTime{400};

}  // namespace

CAnimatedImageButton::CAnimatedImageButton(CView& parent)
    : CLeafControl(parent),
      front_(contentView().AddChild()),
      back_(contentView().AddChild()),
      transition_(view(), {.duration = kTransitionTime,
                           .onStep = [this](double progress) { OnTransitionStep(progress); },
                           .onEnded = [this] { OnTransitionEnded(); }}) {}

void CAnimatedImageButton::ApplyProperties(const Style& style) {
  CLeafControl::ApplyProperties(style);
  ShowImage(front_, theme().picture.normal);
  if (theme().picture.normal) back_.SetBackgroundImage(theme().picture.normal);
}

void CAnimatedImageButton::SetImage(uint16_t id) {
  ImageRef& image = theme().picture.normal;
  image = image.WithId(id);
  if (id != 0) ShowImage(front_, image);
}

void CAnimatedImageButton::SetPreviousImage(uint16_t id) {
  if (id != 0) back_.SetBackgroundImage(theme().picture.normal.WithId(id));
}

void CAnimatedImageButton::PickStateColours() {
  if (operable() && !hovered()) ShowImage(front_, theme().picture.normal);
}

void CAnimatedImageButton::StartTransition() {
  transition_.Finish();
  front_.SetBackgroundShown(true);
  back_.SetBackgroundShown(true);
  OnTransitionStep(0);
  transition_.Start();
}

void CAnimatedImageButton::OnTransitionStep(double progress) {
  const int width = contentView().width();
  back_.SetAlpha(grows_ ? 0 : static_cast<uint8_t>(Interpolate(gfx::kOpaque, 0, progress)));
  grows_ ? front_.SetWidth(Interpolate(0, width, progress)) : front_.SetX(Interpolate(width, 0, progress));
}

void CAnimatedImageButton::OnTransitionEnded() {
  back_.SetBackgroundShown(false);
  front_.SetX(0);
  StretchWidth(front_);
}

void CAnimatedImageButton::OnClick(const PointerEvent&) {
  if (operable() && hasUserValue()) Report(ControlEventCode::kActivated);
}

void CAnimatedImageButton::LayoutWidth() {
  CLeafControl::LayoutWidth();
  StretchWidth(front_);
  StretchWidth(back_);
}

void CAnimatedImageButton::LayoutHeight() {
  CLeafControl::LayoutHeight();
  StretchHeight(front_);
  StretchHeight(back_);
}

}  // namespace zorv::gui
