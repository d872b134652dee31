// The small types that views, widgets and styles share.
#pragma once

#include <cstdint>

#include "gfx/color.h"
#include "gfx/geometry.h"
#include "uefi/guid.h"

namespace zorv::gui {

class CView;

using gfx::Color;
using gfx::Rect;

struct Point {
  int x = 0;
  int y = 0;

  constexpr bool operator==(const Point&) const = default;
};

enum class Axis : uint8_t { kVertical, kHorizontal };

// kStart is the left or the top, kEnd the right or the bottom.
enum class Align : uint8_t { kStart, kCenter, kEnd, kNone };

// Names a picture. A bare id is one of our own artwork; the GUIDs are constants, which are not copied.
struct ImageRef {
  constexpr ImageRef() = default;
  constexpr ImageRef(uint16_t imageId, const Guid* package = nullptr) : id(imageId), source(package) {}
  static constexpr ImageRef File(const Guid& firmwareFile) { return {0, &firmwareFile}; }

  constexpr explicit operator bool() const { return id != 0 || source != nullptr; }
  constexpr bool operator==(const ImageRef&) const = default;

  // Another picture of the same package.
  constexpr ImageRef WithId(uint16_t imageId) const { return {imageId, id != 0 ? source : nullptr}; }

  uint16_t id = 0;
  const Guid* source = nullptr;
};

enum class PointerAction : uint8_t { kLeftDown, kLeftUp, kLeftUpElsewhere, kEnter, kLeave, kClick, kMiddle, kDrag };

struct PointerEvent {
  // Relative to the view that receives the event, also after it has bubbled.
  int x = 0;
  int y = 0;
  // The view under the pointer; may be null.
  CView* target = nullptr;
};

// What travels from a control to the controls around it.
enum class ControlCommand : uint32_t {
  kRestoreOrder = 3,  // A child was raised or resized: put the siblings back in order.
  kLeft = 0x9006,
  kRight = 0x9007,
  kUp = 0x9008,
  kDown = 0x9009,
  kRevealFocus = 0x900C,  // Scroll GlobalFocusView() into sight.
  kTab = 0x900D,
  kCollapse = 0x900E,
  kExpand = 0x900F,
  kPageUp = 0x9010,
  kPageDown = 0x9011,
  kHome = 0x9012,
  kEnd = 0x9013,
  kFocusEntered = 0x10001,
  kFocusLeft = 0x10002,
  kPointerEntered = 0x10003,
  kPointerLeft = 0x10004,
  kRedraw = 0x10009,
};

// A listener runs when its mask shares a bit with the event, so the last two also wake listeners of their parts.
enum ViewEvent : uint32_t {
  kXChanged = 1,
  kYChanged = 2,
  kWidthChanged = 4,
  kHeightChanged = 8,
  kMarkedDirty = 16,
  kBroughtToFront = kMarkedDirty | kXChanged,
  kLayoutRan = kMarkedDirty | kYChanged,
};

}  // namespace zorv::gui
