// What a person sees of the graphical setup: its texts, where they are, which has the focus, and the picture.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "base/text.h"
#include "gui/framework/view/view_types.h"

namespace zorv::gfx {
void PrintTo(const Rect& rect, std::ostream* out);
}

namespace zorv::test {

struct ShownText {
  // Without colour escapes, and shortened as it is drawn.
  Text text;
  // Around the part that is drawn, in screen pixels.
  gui::Rect area;
  // Of its view; escapes may change it.
  gui::Color color = 0;
  // It belongs to the control that has the keyboard focus.
  bool focused = false;
  // A line or a part of one is missing for want of room. The edge of a scrolling viewport does not count.
  bool clipped = false;
  gui::CView* view = nullptr;
};

void PrintTo(const ShownText& text, std::ostream* out);

// Top to bottom, then left to right. Leaves out what is hidden, scrolled away or under something opaque; what lies
// under a dialog's translucent backdrop is left out as well.
std::vector<ShownText> ShownTexts();
// The first whose text is exactly this.
std::optional<ShownText> FindShownText(TextView text);
// The same, but a missing text fails the test.
gui::Rect AreaOfText(TextView text);

std::vector<Text> VisibleTexts();
// One to a line, for HasText.
Text GuiScreenText();
// The texts of the focused control, joined by spaces.
Text FocusedText();
std::vector<Text> ClippedTexts();
// Pairs of texts that are drawn over each other, as "first / second".
std::vector<Text> OverlappingTexts();

// As 0xFFRRGGBB, so that it compares with an opaque colour.
gui::Color ScreenPixel(int x, int y);
int CountPixels(const gui::Rect& area, gui::Color color);
// Renders every view anew, composes the whole screen and copies it to the display.
void RedrawEverything();
// Whether composing and copying the whole screen afresh would leave it as it is, give or take so much per channel.
bool ScreenEqualsFullRedraw(int tolerance = 0);

void SaveScreenPng(const std::string& path);
// Saves NAME.png in the folder that ZORV_SCREENSHOTS names, if it is set.
void Screenshot(const std::string& name);

}  // namespace zorv::test
