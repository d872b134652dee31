// The periodic refresh of values must not disturb a page that is moving or a list that is open.
#pragma once

namespace zorv::gui {

// Holds the refresh back while it lives.
class LiveRefreshPause {
 public:
  LiveRefreshPause() { ++count_; }
  LiveRefreshPause(const LiveRefreshPause&) = delete;
  LiveRefreshPause& operator=(const LiveRefreshPause&) = delete;
  ~LiveRefreshPause() { --count_; }

  static bool any() { return count_ != 0; }

 private:
  static inline int count_ = 0;
};

inline bool LiveRefreshEnabled() { return !LiveRefreshPause::any(); }

}  // namespace zorv::gui
