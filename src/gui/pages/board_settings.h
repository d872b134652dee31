// The bytes of the board's own variables that steer the graphical pages.
#pragma once

#include <cstdint>

namespace zorv::gui {

// Offsets in "Setup".
enum class SetupByte : uint16_t {
  kSataMode = 249,
  kStartInQxMode = 448,
  kTuningProfile = 449,
  kAnimationsOff = 450,
};

// From the edit value; 0 when the variable is too short.
uint8_t ReadSetupByte(SetupByte offset);

// Offsets in "SIBoardItemControl", by which a system integrator switches parts of setup on and off.
enum class BoardItem : uint16_t {
  kQxModeBootMenu = 1,
  kHideBrand = 9,
  kInternetUpdate = 24,
};

// False when the variable cannot be read.
bool ReadBoardItem(BoardItem item);

}  // namespace zorv::gui
