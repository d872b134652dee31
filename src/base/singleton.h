// The home of state that lasts as long as the driver: made on first use and, as in firmware, never destroyed.
#pragma once

namespace zorv {

template <typename T>
T& Singleton() {
  static T* const instance = new T;
  return *instance;
}

}  // namespace zorv
