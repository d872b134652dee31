// Styles: the typed property lists that theme controls. They compose at compile time, the right side winning:
//
//   constexpr Style kTabButton = kBarText | Size(120, 29) | ActivateOnFocus | Background(kClear, {.focused = kAccent});
//
// Lengths are written for the 1024 x 768 design screen and come out of Get() scaled to the real one.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <type_traits>

#include "gui/framework/screen/display_scale.h"
#include "gui/framework/view/view_types.h"

namespace zorv::gui {

enum class Scaling : uint8_t { kNone, kHorizontal, kVertical };

// The looks a control can have, in the order PerLook stores them.
enum class Look : uint8_t { kNormal, kFocused, kGrayed, kHovered, kHoveredFocused };

template <class T>
struct PerLook {
  T normal{};
  T focused{};
  T grayed{};
  T hovered{};
  T hoveredFocused{};

  constexpr const T& operator[](Look look) const {
    return *std::array{&normal, &focused, &grayed, &hovered, &hoveredFocused}[static_cast<size_t>(look)];
  }
  constexpr T& operator[](Look look) {
    return *std::array{&normal, &focused, &grayed, &hovered, &hoveredFocused}[static_cast<size_t>(look)];
  }
};

inline constexpr std::array kAllLooks{Look::kNormal, Look::kFocused, Look::kGrayed, Look::kHovered,
                                      Look::kHoveredFocused};

struct PropertyEntry {
  uint16_t tag = 0;
  uint32_t number = 0;
  const Guid* guid = nullptr;
};

template <class T>
struct Property;
template <class T>
struct LookProperty;

class Style {
 public:
  constexpr Style() = default;
  constexpr explicit Style(PropertyEntry entry) { Put(entry); }

  constexpr bool empty() const { return count_ == 0; }

  constexpr Style& operator|=(const Style& other) {
    for (size_t i = 0; i < other.count_; ++i) Put(other.entries_[i]);
    return *this;
  }

  template <class T>
  std::optional<T> Get(const Property<T>& property) const {
    const PropertyEntry* entry = Find(property.tag);
    return entry ? std::optional<T>{property.Decode(*entry)} : std::nullopt;
  }

  // Overwrites what the style gives and leaves the rest.
  template <class T>
  void Read(const Property<T>& property, T& value) const {
    value = Get(property).value_or(value);
  }
  template <class T>
  void Read(const LookProperty<T>& property, PerLook<T>& values) const {
    for (const Look look : kAllLooks) Read(property[look], values[look]);
  }

 private:
  static constexpr size_t kCapacity = 48;

  // Not constexpr, so a constant style that outgrows the capacity fails the build here.
  static void TooManyProperties();
  const PropertyEntry* Find(uint16_t tag) const;

  constexpr void Put(const PropertyEntry& entry) {
    size_t index = 0;
    while (index < count_ && entries_[index].tag != entry.tag) ++index;
    if (index == kCapacity) return TooManyProperties();
    entries_[index] = entry;
    if (index == count_) ++count_;
  }

  std::array<PropertyEntry, kCapacity> entries_{};
  size_t count_ = 0;
};

constexpr Style operator|(Style left, const Style& right) { return left |= right; }

// The key of one value in a style. Calling it makes a style that holds the value.
template <class T>
struct Property {
  uint16_t tag = 0;
  Scaling scaling = Scaling::kNone;

  constexpr Style operator()(T value) const {
    if constexpr (std::is_same_v<T, ImageRef>)
      return Style{{tag, value.id, value.source}};
    else if constexpr (std::is_same_v<T, const Guid*>)
      return Style{{tag, 0, value}};
    else
      return Style{{tag, static_cast<uint32_t>(value)}};
  }

  // A switch that is just named is switched on.
  constexpr operator Style() const
    requires std::is_same_v<T, bool>
  {
    return (*this)(true);
  }

  T Decode(const PropertyEntry& entry) const {
    if constexpr (std::is_same_v<T, ImageRef>) {
      return ImageRef{static_cast<uint16_t>(entry.number), entry.guid};
    } else if constexpr (std::is_same_v<T, const Guid*>) {
      return entry.guid;
    } else if constexpr (std::is_same_v<T, int>) {
      const int length = static_cast<int>(entry.number);
      return scaling == Scaling::kNone ? length : scaling == Scaling::kHorizontal ? ScaleX(length) : ScaleY(length);
    } else {
      return static_cast<T>(entry.number);
    }
  }
};

// A property with one value for each look: TextColor(kText, {.focused = kAccent}), or TextColor.grayed(kDim).
template <class T>
struct LookProperty : PerLook<Property<T>> {
  struct Others {
    std::optional<T> focused{};
    std::optional<T> grayed{};
    std::optional<T> hovered{};
    std::optional<T> hoveredFocused{};
  };

  constexpr LookProperty(uint16_t normalTag, uint16_t focusedTag, uint16_t grayedTag, uint16_t hoveredTag,
                         uint16_t hoveredFocusedTag)
      : PerLook<Property<T>>{{normalTag}, {focusedTag}, {grayedTag}, {hoveredTag}, {hoveredFocusedTag}} {}

  constexpr Style operator()(T value, const Others& others = {}) const {
    Style style = this->normal(value);
    if (others.focused) style |= this->focused(*others.focused);
    if (others.grayed) style |= this->grayed(*others.grayed);
    if (others.hovered) style |= this->hovered(*others.hovered);
    if (others.hoveredFocused) style |= this->hoveredFocused(*others.hoveredFocused);
    return style;
  }
};

}  // namespace zorv::gui
