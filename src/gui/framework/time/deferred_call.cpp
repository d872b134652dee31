#include "gui/framework/time/deferred_call.h"

#include <utility>

#include "base/singleton.h"
#include "gui/framework/time/roster.h"

namespace zorv::gui {
namespace {

// Listeners that keep waking each other go on in the next pass, so they cannot starve the keyboard.
constexpr int kMaxRounds = 32;

Roster<CDeferredCall>& PendingCalls() { return Singleton<Roster<CDeferredCall>>(); }

}  // namespace

CDeferredCall::CDeferredCall(CView& owner, std::function<void()> call) : owner_(&owner), call_(std::move(call)) {}

CDeferredCall::~CDeferredCall() {
  if (pending_) PendingCalls().Remove(*this);
}

void CDeferredCall::MarkPending() {
  if (!std::exchange(pending_, true)) PendingCalls().Add(*this);
}

void RunDeferredCalls() {
  bool ranAny = true;
  for (int round = 0; ranAny && round < kMaxRounds; ++round) {
    ranAny = false;
    PendingCalls().ForEach([&](CDeferredCall& call) {
      ranAny = true;
      call.pending_ = false;
      PendingCalls().Remove(call);
      if (call.owner_) call.call_();
    });
  }
}

}  // namespace zorv::gui
