// Calls put off to the end of the loop's pass, so that any number of events costs one run.
#pragma once

#include <functional>

#include "gui/framework/view/view_ref.h"

namespace zorv::gui {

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

  ViewRef owner_;
  std::function<void()> call_;
  bool pending_ = false;
};

// Runs the pending calls, and those that they make pending.
void RunDeferredCalls();

}  // namespace zorv::gui
