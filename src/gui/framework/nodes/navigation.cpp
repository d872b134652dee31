#include "gui/framework/nodes/navigation.h"

#include "base/scoped_value.h"
#include "gui/framework/application.h"
#include "gui/framework/input/focus_group.h"
#include "gui/framework/nodes/per_run.h"
#include "gui/framework/overlay/overlay.h"
#include "gui/framework/screen/main_window.h"
#include "gui/framework/screen/window_manager.h"
#include "gui/framework/time/tick_service.h"
#include "gui/framework/widgets/boxed_label_widget.h"

namespace zorv::gui {
namespace {

using WeakNode = std::weak_ptr<GuiNode>;

constexpr int kPageRefreshTicks = 10;

struct PageStack {
  std::vector<WeakNode> onScreen;  // From the bottom up.
  WeakNode current;
  WeakNode main;
  WeakNode modal;  // The page of the innermost modal run.
  std::vector<WeakNode> withoutOverlay;
  bool overlayPutAway = false;
  int popups = 0;
  Countdown refresh{kPageRefreshTicks, [] {
                      if (CView* page = GetWindowManager().currentPage()) page->OnTick();
                    }};
};

PageStack& Stack() { return PerRun<PageStack>(); }

void PutOnTop(const NodePtr& page) {
  std::vector<WeakNode> kept;
  bool above = page->coversScreen();
  for (const WeakNode& each : Stack().onScreen) {
    const NodePtr other = each.lock();
    above = above || other == page;
    if (!other || other == page) continue;
    if (above) {
      other->SetHidden(true);
    } else {
      kept.push_back(other);
    }
  }
  kept.push_back(page);
  Stack().onScreen = std::move(kept);
  page->SetHidden(false);
}

void PlaceOverlay(const NodePtr& page) {
  PageStack& stack = Stack();
  const bool unwanted = std::any_of(stack.withoutOverlay.begin(), stack.withoutOverlay.end(),
                                    [&](const WeakNode& each) { return each.lock() == page; });
  if (unwanted ? OverlayShownByToggle() : stack.overlayPutAway) {
    IgnoreError(ToggleOverlay());
    stack.overlayPutAway = unwanted;
  } else if (OverlayShown()) {
    BringOverlayToFront();
  }
}

}  // namespace

void ShowPageNode(const NodePtr& page, const NodePtr& focus) {
  if (!page) return;
  // The caller's reference may be to a member that a callback below replaces.
  const NodePtr shown = page, wanted = focus;
  CApplication& application = GetApplication();
  GetMainWindow().hintBox().view().SetVisible(false);

  const bool entering = CurrentPageNode() != shown;
  if (entering) {
    application.CancelPointerCapture();
    application.ClearFocusGroup();
    Stack().current = shown;
    PutOnTop(shown);
  }
  shown->ApplyNodeUpdates();
  if (entering && shown->view()) shown->view()->BringToFront();
  GetWindowManager().SetCurrentPage(shown->view());
  PlaceOverlay(shown);
  if (!(wanted && wanted->Focus()) && !GetFocusGroup().active()) shown->Focus();
}

NodePtr CurrentPageNode() { return Stack().current.lock(); }

NodePtr ReturnPage() { return Stack().main.lock(); }

void SetReturnPage(const NodePtr& page) { Stack().main = page; }

void ShowReturnPage() {
  const NodePtr modal = Stack().modal.lock();
  ShowPageNode(modal ? modal : ReturnPage());
}

void RefreshMainPages() {
  for (const WeakNode& each : std::vector{Stack().onScreen}) {
    if (const NodePtr page = each.lock()) page->ApplyNodeUpdates();
  }
}

void RunModalPage(const NodePtr& page, const bool& done, const NodePtr& focus) {
  const NodePtr popup = page;
  const WeakNode previous = CurrentPageNode();
  {
    const PopupScope running;
    const ScopedValue innermost{Stack().modal, WeakNode{popup}};
    ShowPageNode(popup, focus);
    GetApplication().ForgetLeftButton();
    GetApplication().RunModalLoop(done);
  }
  popup->SetHidden(true);
  Stack().current.reset();
  previous.expired() ? ShowReturnPage() : ShowPageNode(previous.lock());
}

PopupScope::PopupScope() { ++Stack().popups; }
PopupScope::~PopupScope() { --Stack().popups; }

bool PopupRunning() { return Stack().popups != 0; }

void KeepOverlayOff(const NodePtr& page) {
  std::erase_if(Stack().withoutOverlay, [](const WeakNode& each) { return each.expired(); });
  Stack().withoutOverlay.push_back(page);
}

}  // namespace zorv::gui
