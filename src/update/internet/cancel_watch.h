// The owner's way out of a network that keeps setup waiting: while a watch lives, Esc or a press on the button that it
// watches ends every wait of the network clients at once.
#pragma once

#include "gui/framework/nodes/node.h"
#include "update/net/completion.h"

namespace zorv::update {

class CancelWatch {
 public:
  // `button` may be null, for Esc alone.
  explicit CancelWatch(const gui::NodePtr& button);
  CancelWatch(const CancelWatch&) = delete;

  bool cancelled() const { return waits_.cancelled(); }
  // For a box whose own loop takes the keys.
  void Cancel() { waits_.Cancel(); }

 private:
  net::CancelableWaits waits_;
};

}  // namespace zorv::update
