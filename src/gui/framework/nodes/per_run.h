// The home of state that lasts for one run of the graphical setup, such as a page: PerRun<QxModePage>(). It is made on
// first use, and the end of the run destroys all such objects, the newest first.
#pragma once

#include <functional>
#include <utility>

namespace zorv::gui {

void AtEndOfRun(std::function<void()> release);
void EndRun();

namespace detail {
template <class T>
inline T* perRunInstance = nullptr;
}

// Null unless PerRun<T>() was called in this run.
template <class T>
T* ExistingPerRun() {
  return detail::perRunInstance<T>;
}

// T's constructor must not call PerRun<T>().
template <class T>
T& PerRun() {
  if (!detail::perRunInstance<T>) {
    detail::perRunInstance<T> = new T;
    AtEndOfRun([] { delete std::exchange(detail::perRunInstance<T>, nullptr); });
  }
  return *detail::perRunInstance<T>;
}

}  // namespace zorv::gui
