// Waiting for what event callbacks do: the end of a network operation, or any condition, always with a time limit.
#pragma once

#include "base/event.h"
#include "uefi/net/types.h"

namespace zorv::net {

// Asks `done`, which may also poll a driver, until it agrees; kTimeout when `limit` passes first, and kAborted when the
// owner has called the waits off. Above the application level only one look is taken: kUnsupported unless it agrees.
Status WaitUntil(const std::function<bool()>& done, Duration limit);

// While it lives, every wait also asks `wanted` whether the owner has had enough. Once that has said yes, each wait
// ends at once with kAborted until this goes away, so that the steps after it are over quickly too.
class CancelableWaits {
 public:
  // An inner one hides the outer ones unless it `heedsOuter`: then it is called off by them as well.
  explicit CancelableWaits(std::function<bool()> wanted, bool heedsOuter = false);
  CancelableWaits(const CancelableWaits&) = delete;
  ~CancelableWaits();

  bool cancelled() const { return cancelled_; }
  void Cancel() { cancelled_ = true; }
  // Asks `wanted` once more.
  bool Check();

 private:
  std::function<bool()> wanted_;
  bool heedsOuter_;
  CancelableWaits* outer_;
  bool cancelled_ = false;
};

// The event of a token, and the flag that it sets.
class Completion {
 public:
  Completion() = default;
  Completion(const Completion&) = delete;

  Status Create();
  efi::EventHandle event() const { return event_.handle(); }
  bool done() const { return done_; }

  // Readies `token` for its next operation.
  void Arm(efi::CompletionToken& token);

  // Polls `child` until the operation is over, or `giveUp` (if given) says yes first. Unless done() then holds, the
  // driver still has the token.
  template <typename Protocol>
  Status Wait(Protocol* child, Duration limit, const std::function<bool()>& giveUp = {}) const {
    return WaitUntil(
        [&] {
          if (!done_) IgnoreError(child->Poll(child));
          return done_ || (giveUp && giveUp());
        },
        limit);
  }

 private:
  Event event_;
  bool done_ = false;
};

}  // namespace zorv::net
