// Result<T> holds a value or the status that says why there is none; TRY passes a failure on to the caller.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "base/assert.h"
#include "uefi/status.h"

namespace zorv {

template <typename T>
class [[nodiscard]] Result {
 public:
  template <typename U = T>
    requires(std::is_convertible_v<U, T> && !std::is_same_v<std::remove_cvref_t<U>, Status> &&
             !std::is_same_v<std::remove_cvref_t<U>, Result>)
  Result(U&& value) : value_(std::in_place, std::forward<U>(value)) {}
  Result(Status error) : status_(error) { ASSERT(IsError(error)); }

  bool ok() const { return value_.has_value(); }
  explicit operator bool() const { return ok(); }
  Status status() const { return status_; }

  T& operator*() & { return *operator->(); }
  const T& operator*() const& { return *operator->(); }
  T&& operator*() && { return std::move(*operator->()); }
  T* operator->() {
    ASSERT(ok());
    return &*value_;
  }
  const T* operator->() const {
    ASSERT(ok());
    return &*value_;
  }

  T valueOr(T fallback) const& { return ok() ? *value_ : std::move(fallback); }
  T valueOr(T fallback) && { return ok() ? std::move(*value_) : std::move(fallback); }

 private:
  std::optional<T> value_;
  Status status_ = Status::kSuccess;
};

// Says in the open that a failure changes nothing for the caller.
inline void IgnoreError(Status) {}
template <typename T>
void IgnoreError(const Result<T>&) {}

namespace detail {

inline Status StatusOf(Status status) { return status; }
template <typename T>
Status StatusOf(const Result<T>& result) {
  return result.status();
}

inline void Unwrap(Status) {}
template <typename T>
T Unwrap(Result<T>&& result) {
  return *std::move(result);
}

}  // namespace detail
}  // namespace zorv

// Takes a Status or a Result. Returns its error from the enclosing function, or else yields its value.
#define TRY(...)                                                                                    \
  ({                                                                                                \
    auto tried_ = (__VA_ARGS__);                                                                    \
    if (::zorv::IsError(::zorv::detail::StatusOf(tried_))) return ::zorv::detail::StatusOf(tried_); \
    ::zorv::detail::Unwrap(std::move(tried_));                                                      \
  })
