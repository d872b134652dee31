// Pages are designed for a screen of 1024 x 768. These carry a length over to the real screen, truncating it.
#pragma once

namespace zorv::gui {

inline constexpr int kDesignWidth = 1024;
inline constexpr int kDesignHeight = 768;

int ScaleX(int length);
int ScaleY(int length);

}  // namespace zorv::gui
