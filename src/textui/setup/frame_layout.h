// Where the six frames of a page stand, on each of the two screens.
#pragma once

#include <array>

#include "textui/cells.h"

namespace zorv::textui {

// In the order in which the frames are offered an action.
enum class FrameKind { kMain, kTitle, kHelp, kLegend, kTabs, kStatus };

struct FrameDescriptor {
  FrameKind kind;
  CellRect area;
  Attribute foreground;
  Attribute background;
};

inline constexpr size_t kFrameCount = 6;
// In the order in which the frames are drawn: the help follows the main frame, whose focus it describes.
using TextFrameLayoutTable = std::array<FrameDescriptor, kFrameCount>;

inline constexpr TextFrameLayoutTable kNarrowFrames{{
    {FrameKind::kTitle, {0, 0, 80, 1}, kWhite, kOnBlue},
    {FrameKind::kTabs, {0, 1, 80, 1}, kLightGray, kOnBlue},
    {FrameKind::kMain, {1, 3, 51, 20}, kBlue, kOnLightGray},
    {FrameKind::kHelp, {54, 3, 25, 9}, kBlue, kOnLightGray},
    {FrameKind::kLegend, {54, 13, 25, 9}, kBlue, kOnLightGray},
    {FrameKind::kStatus, {0, 23, 80, 1}, kLightGray, kOnBlue},
}};

inline constexpr TextFrameLayoutTable kWideFrames{{
    {FrameKind::kTitle, {0, 0, 100, 1}, kWhite, kOnBlue},
    {FrameKind::kTabs, {0, 1, 100, 1}, kLightGray, kOnBlue},
    {FrameKind::kMain, {1, 3, 64, 26}, kBlue, kOnLightGray},
    {FrameKind::kHelp, {67, 3, 32, 11}, kBlue, kOnLightGray},
    {FrameKind::kLegend, {67, 16, 32, 13}, kBlue, kOnLightGray},
    {FrameKind::kStatus, {0, 30, 100, 1}, kLightGray, kOnBlue},
}};

}  // namespace zorv::textui
