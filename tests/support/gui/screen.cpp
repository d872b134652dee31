/*
 * Walks the live view tree from the window manager's root and turns the labels it meets into a
 * list of texts as a person would read them. Clip rectangles narrow on the way down, and a view
 * met later can strike out texts found before it. The text queries are filters over ShownTexts(),
 * which takes a new snapshot on every call, so a result goes stale as soon as the firmware runs
 * on. The pixel functions read the simulated display instead, which shows a change only once it
 * has been painted and flushed.
 */
#include "tests/support/gui/screen.h"

#include <gtest/gtest.h>
#include <png.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>

#include "gui/controls/containers/scroll_view.h"
#include "gui/controls/lists/list_box.h"
#include "gui/framework/images/offscreen_surface.h"
#include "gui/framework/input/focus_group.h"
#include "gui/framework/screen/main_window.h"
#include "gui/framework/screen/window_manager.h"
#include "gui/framework/widgets/label_widget.h"
#include "sim/console/display.h"
#include "sim/machine.h"
#include "tests/support/core/matchers.h"

namespace zorv::gfx {

void PrintTo(const Rect& rect, std::ostream* out) {
  *out << rect.width() << "x" << rect.height() << " at " << rect.left << "," << rect.top;
}

}  // namespace zorv::gfx

namespace zorv::test {
namespace {

using gui::CView;
using gui::Rect;

// From this alpha on, a layer puts what lies under it out of use.
constexpr uint8_t kCoveringAlpha = 0x80;

sim::Display& Display() { return sim::The<sim::Display>(); }

struct Clips {
  // What can be seen.
  Rect visible;
  // The same without the limits that scrolling can move.
  Rect room;
};

// A layer has to reach over the whole text, and be dense all along its middle.
bool Covers(const CView& view, const Rect& visible, const Rect& area) {
  // A rotated view is never taken as cover, because the step to bitmap coordinates below only
  // shifts.
  if (!view.surface() || view.alpha() < kCoveringAlpha || view.rotation() != 0) return false;
  const gfx::Bitmap& bitmap = view.surface()->bitmap();
  // From screen to bitmap coordinates: a text starting at x 110 under a view at x 100 is looked up
  // from column 10.
  const Rect local = area.Offset(-view.absX(), -view.absY());
  if (!visible.Contains(area) || !bitmap.bounds().Contains(local)) return false;
  // Only one row is sampled: an area from 10 to 30 is judged by row 20. The check above keeps the
  // row and both its ends inside the bitmap.
  const gfx::Pixel* row = bitmap.row((local.top + local.bottom) / 2);
  return std::all_of(row + local.left, row + local.right,
                     [](gfx::Pixel pixel) { return gfx::Alpha(pixel) >= kCoveringAlpha; });
}

// The label measures its text relative to its view, hence the shift to screen coordinates. What is
// shown is cut by the visible clip, but `clipped` is judged by the room: a line half scrolled out
// of a list is not clipped, while one too wide for its own view is.
void AddLabel(CView& view, const gui::CLabelWidget& label, const Clips& clips, std::vector<ShownText>& texts) {
  const gui::CLabelWidget::Extent extent = label.MeasureExtent();
  const Rect whole = extent.area.Offset(view.absX(), view.absY());
  const Rect area = whole.Intersection(view.bounds()).Intersection(clips.visible);
  if (area.empty()) return;
  const CView* focused = gui::GetFocusGroup().active();
  texts.push_back({.text = label.shownText(),
                   .area = area,
                   .color = view.foregroundColor(),
                   .focused = focused && (&view == focused || view.IsInside(*focused)),
                   .clipped = !extent.complete || !view.bounds().Intersection(clips.room).Contains(whole),
                   .view = &view});
}

// Clips go by value, so what narrows one branch leaves its siblings alone. A view that is hidden
// or off the screen takes its whole subtree with it.
void Collect(CView& view, Clips clips, std::vector<ShownText>& texts) {
  if (!view.visible() || view.alpha() == 0 || !view.IntersectsScreen()) return;
  // The pointer is no layer of the page: it must not strike out a text it happens to rest on.
  if (&view == &gui::GetMainWindow().pointerIcon()) return;
  if (view.clips()) clips = {clips.visible.Intersection(view.bounds()), clips.room.Intersection(view.bounds())};
  // Scrolling can bring all of the content into view, so the room grows to the content joined with
  // the viewport. With a viewport 100 high over content 400 high, a text across the lower edge
  // still has room. The visible clip stays at the viewport.
  if (gui::DelegateAs<gui::CScrollView>(&view)) clips.room = view.firstChild()->bounds().Union(view.bounds());

  // Tree order serves as stacking order. Covered texts go before the view's own label is added, so
  // a view with a dense surface does not strike out its own text.
  std::erase_if(texts, [&](const ShownText& text) { return Covers(view, clips.visible, text.area); });
  if (const auto* label = gui::DelegateAs<gui::CLabelWidget>(&view)) AddLabel(view, *label, clips, texts);
  for (CView& child : view.children()) Collect(child, clips, texts);
}

template <class Filter>
std::vector<Text> TextsWhere(Filter filter) {
  std::vector<Text> texts;
  for (const ShownText& shown : ShownTexts()) {
    if (filter(shown)) texts.push_back(shown.text);
  }
  return texts;
}

// The separator depends on what is joined so far, so leading empty texts leave no trace: "", "a",
// "b" with a comma gives "a,b".
Text Join(const std::vector<Text>& texts, char16_t separator) {
  Text joined;
  for (const Text& text : texts) joined += (joined.empty() ? Text{} : Text{separator}) + text;
  return joined;
}

// An open list hides the part of a text that lies under it.
bool InListBox(const CView* view) {
  return view && (gui::DelegateAs<gui::CListBox>(view) || InListBox(view->parent()));
}

void RedrawAll(CView& view) {
  view.Redraw();
  for (CView& child : view.children()) RedrawAll(child);
}

}  // namespace

void PrintTo(const ShownText& text, std::ostream* out) {
  *out << '"' << ToUtf8(text.text) << "\" " << testing::PrintToString(text.area);
}

// Both clips start as the whole screen. Without a root view the result is empty.
std::vector<ShownText> ShownTexts() {
  std::vector<ShownText> texts;
  const gui::CWindowManager& manager = gui::GetWindowManager();
  if (manager.root()) Collect(*manager.root(), {manager.screen(), manager.screen()}, texts);

  // Texts whose middle lies within the height of the topmost one stand on its line.
  std::ranges::stable_sort(texts, {}, [](const ShownText& text) { return text.area.top; });
  // The line keeps the bottom of its first text, so it cannot creep down the screen. If that text
  // spans 10 to 30, one from 14 to 34 has its middle at 24 and joins; one from 28 to 48 has it at
  // 38 and starts the next line.
  for (auto line = texts.begin(); line != texts.end();) {
    const int bottom = line->area.bottom;
    const auto end = std::find_if(line + 1, texts.end(), [bottom](const ShownText& text) {
      return (text.area.top + text.area.bottom) / 2 > bottom;
    });
    std::ranges::stable_sort(line, end, {}, [](const ShownText& text) { return text.area.left; });
    line = end;
  }
  return texts;
}

std::optional<ShownText> FindShownText(TextView text) {
  for (const ShownText& shown : ShownTexts()) {
    if (shown.text == text) return shown;
  }
  return std::nullopt;
}

// The failure does not end the test: the caller goes on with an empty rectangle.
Rect AreaOfText(TextView text) {
  if (const std::optional<ShownText> shown = FindShownText(text)) return shown->area;
  ADD_FAILURE() << '"' << ToUtf8(text) << "\" is not on the screen, which shows:\n" << ToUtf8(GuiScreenText());
  return {};
}

std::vector<Text> VisibleTexts() {
  return TextsWhere([](const ShownText&) { return true; });
}

Text GuiScreenText() { return Join(VisibleTexts(), u'\n'); }

Text FocusedText() {
  return Join(TextsWhere([](const ShownText& text) { return text.focused; }), u' ');
}

std::vector<Text> ClippedTexts() {
  return TextsWhere([](const ShownText& text) { return text.clipped; });
}

// Each pair comes once, in reading order. A text in an open list is compared only with others in a
// list, since the list is meant to lie over the page.
std::vector<Text> OverlappingTexts() {
  const std::vector<ShownText> texts = ShownTexts();
  std::vector<Text> pairs;
  for (auto first = texts.begin(); first != texts.end(); ++first) {
    for (auto second = first + 1; second != texts.end(); ++second) {
      if (first->area.Intersects(second->area) && InListBox(first->view) == InListBox(second->view)) {
        pairs.push_back(first->text + u" / " + second->text);
      }
    }
  }
  return pairs;
}

gui::Color ScreenPixel(int x, int y) {
  return gfx::WithAlpha(Display().PixelAt(static_cast<size_t>(x), static_cast<size_t>(y)), gfx::kOpaque);
}

// Right and bottom are exclusive. The colour has to be opaque, as ScreenPixel always gives full
// alpha; any other counts zero.
int CountPixels(const Rect& area, gui::Color color) {
  int count = 0;
  for (int y = area.top; y < area.bottom; ++y) {
    for (int x = area.left; x < area.right; ++x) count += ScreenPixel(x, y) == color;
  }
  return count;
}

void RedrawEverything() {
  gui::CWindowManager& manager = gui::GetWindowManager();
  RedrawAll(*manager.root());
  manager.InvalidateArea(manager.screen());
  manager.PaintAndFlush();
}

bool ScreenEqualsFullRedraw(int tolerance) {
  // Pending changes are painted first, so that a difference can only come from what earlier
  // partial painting left behind.
  gui::GetWindowManager().PaintAndFlush();
  // A copy, because the full redraw overwrites the display. The display is left with the redrawn
  // picture.
  const std::vector<uint32_t> before{Display().pixels().begin(), Display().pixels().end()};
  RedrawEverything();
  if (SameBytes(ElementBytes(before), ElementBytes(Display().pixels()))) return true;
  // Each channel is compared by itself and the top byte is ignored: with a tolerance of 2,
  // 0x102030 and 0x122130 count as equal.
  return std::ranges::equal(before, Display().pixels(), [tolerance](uint32_t a, uint32_t b) {
    return a == b || std::max({std::abs(gfx::Red(a) - gfx::Red(b)), std::abs(gfx::Green(a) - gfx::Green(b)),
                               std::abs(gfx::Blue(a) - gfx::Blue(b))}) <= tolerance;
  });
}

void SaveScreenPng(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  ASSERT_NE(file, nullptr) << "cannot write " << path;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  const auto write = [](png_structp self, png_bytep bytes, size_t size) {
    std::fwrite(bytes, 1, size, static_cast<std::FILE*>(png_get_io_ptr(self)));
  };
  // libpng hands its output to `write`, which gets the file back through the io pointer. The flush
  // callback can be empty because fclose writes out what is still buffered.
  png_set_write_fn(png, file, write, [](png_structp) {});

  const auto [width, height] = Display().mode();
  png_set_IHDR(png, info, width, height, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  // Rows follow each other without padding, so row y starts at pixel y * width. Each pixel shrinks
  // from four bytes to the three that the RGB format takes.
  for (size_t y = 0; y < height; ++y) {
    Bytes row;
    for (const uint32_t pixel : Display().pixels().subspan(y * width, width))
      row.insert(row.end(), {gfx::Red(pixel), gfx::Green(pixel), gfx::Blue(pixel)});
    png_write_row(png, row.data());
  }
  png_write_end(png, info);
  png_destroy_write_struct(&png, &info);
  std::fclose(file);
}

void Screenshot(const std::string& name) {
  if (const char* folder = std::getenv("ZORV_SCREENSHOTS")) SaveScreenPng(std::string{folder} + "/" + name + ".png");
}

}  // namespace zorv::test
