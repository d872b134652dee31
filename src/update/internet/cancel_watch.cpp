#include "update/internet/cancel_watch.h"

#include "gui/framework/application.h"
#include "gui/framework/view/view.h"

namespace zorv::update {
namespace {

std::optional<gui::Rect> AreaOf(const gui::NodePtr& button) {
  const gui::CView* view = button ? button->view() : nullptr;
  if (!view || !view->visible()) return {};
  return view->bounds();
}

}  // namespace

CancelWatch::CancelWatch(const gui::NodePtr& button)
    : waits_([area = AreaOf(button)] { return gui::GetApplication().PollForCancel(area); }) {}

}  // namespace zorv::update
