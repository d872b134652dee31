// Calls put off to the end of the loop's pass, so that any number of events costs one run.
#pragma once

#include <functional>

#include "gui/framework/view/view_ref.h"

namespace zorv::gui {

// Each call is in one list from its construction to its destruction, the newest first, and a run walks that list: so
// of the calls pending together, the one made last runs first.
class CDeferredCall {
 public:
  // Does not run once the owner has left the tree.
  CDeferredCall(CView& owner, std::function<void()> call);
  CDeferredCall(const CDeferredCall&) = delete;
  CDeferredCall& operator=(const CDeferredCall&) = delete;
  ~CDeferredCall();

  void MarkPending();

 private:
  friend void RunDeferredCalls();
  friend struct DeferredCallList;

  ViewRef owner_;
  std::function<void()> call_;
  bool pending_ = false;
  CDeferredCall* previous_ = nullptr;
  CDeferredCall* next_ = nullptr;
};

// Runs the pending calls, and those that they make pending.
void RunDeferredCalls();

}  // namespace zorv::gui
