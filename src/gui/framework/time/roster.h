// A list of objects to call, which may join, leave or walk the list again from inside a call.
#pragma once

#include <algorithm>
#include <vector>

namespace zorv::gui {

template <class T>
class Roster {
 public:
  void Add(T& member) {
    if (std::find(slots_.begin(), slots_.end(), &member) != slots_.end()) return;
    const auto free = std::find(slots_.begin(), slots_.end(), nullptr);
    if (free != slots_.end())
      *free = &member;
    else
      slots_.push_back(&member);
  }

  void Remove(T& member) { std::replace(slots_.begin(), slots_.end(), &member, static_cast<T*>(nullptr)); }

  template <class Visit>
  void ForEach(Visit visit) {
    for (size_t i = 0; i < slots_.size(); ++i) {
      if (slots_[i]) visit(*slots_[i]);
    }
  }

 private:
  std::vector<T*> slots_;
};

}  // namespace zorv::gui
