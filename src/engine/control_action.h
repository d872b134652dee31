// What a key or a mouse event means to the control that receives it.
#pragma once

#include <cstdint>

namespace zorv::engine {

enum class ControlAction : uint8_t {
  kNone = 0,
  kLeft = 1,
  kRight = 2,
  kUp = 3,
  kDown = 4,
  kPageUp = 5,
  kPageDown = 6,
  kNext = 7,
  kPrevious = 8,
  kSelect = 9,
  kPlus = 10,
  kMinus = 11,
  kBackspace = 12,
  kAbort = 13,
  kAlpha = 14,
  kNumeric = 15,
  kKeyK = 16,
  kKeyM = 17,
  kHome = 18,
  kEnd = 19,
  kMouse2 = 20,
  kMouse6 = 21,
  kMouse9 = 22,
  kSpace = 24,
};

// A pointer event on the text screen.
struct MouseEvent {
  uint32_t row = 0;
  uint32_t column = 0;
  uint32_t code = 0;
};

}  // namespace zorv::engine
