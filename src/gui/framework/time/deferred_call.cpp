#include "gui/framework/time/deferred_call.h"

#include <utility>

#include "base/singleton.h"

namespace zorv::gui {

// A call may destroy other calls, or itself, and may open a popup whose loop runs the list again: each walk keeps its
// place where a destroyed call can move it on. Not a Roster, which hands a leaver's slot to the next to join and so
// keeps no order, and deferred calls run by their age, the newest first.
struct DeferredCallList {
  struct Walk {
    CDeferredCall* next;
    Walk* outer;
  };

  void Link(CDeferredCall& call) {
    call.next_ = first;
    if (first) first->previous_ = &call;
    first = &call;
  }

  void Unlink(CDeferredCall& call) {
    for (Walk* walk = walks; walk; walk = walk->outer) {
      if (walk->next == &call) walk->next = call.next_;
    }
    (call.previous_ ? call.previous_->next_ : first) = call.next_;
    if (call.next_) call.next_->previous_ = call.previous_;
  }

  CDeferredCall* first = nullptr;
  Walk* walks = nullptr;
  bool runAgain = false;
};

namespace {

// Listeners that keep waking each other go on in the next pass, so they cannot starve the keyboard.
constexpr int kMaxRounds = 32;

DeferredCallList& Calls() { return Singleton<DeferredCallList>(); }

}  // namespace

CDeferredCall::CDeferredCall(CView& owner, std::function<void()> call) : owner_(&owner), call_(std::move(call)) {
  Calls().Link(*this);
}

CDeferredCall::~CDeferredCall() { Calls().Unlink(*this); }

void CDeferredCall::MarkPending() {
  pending_ = true;
  Calls().runAgain = true;
}

void RunDeferredCalls() {
  DeferredCallList& calls = Calls();
  for (int round = 0; calls.runAgain && round < kMaxRounds; ++round) {
    calls.runAgain = false;
    DeferredCallList::Walk walk{calls.first, calls.walks};
    calls.walks = &walk;
    while (CDeferredCall* call = walk.next) {
      walk.next = call->next_;
      if (!std::exchange(call->pending_, false)) continue;
      if (call->owner_) call->call_();
    }
    calls.walks = walk.outer;
  }
}

}  // namespace zorv::gui
