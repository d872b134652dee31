// The vocabulary in which pages are written. A page is one expression that reads like its outline:
//
//   page_ = Dialog(kWholeScreen, {.onEscape = ShowReturnPage}, {
//       PictureBox(kScrim),
//       Label(kTitle, str::kSaveAndReset),
//       ok_ = Button(kOk, str::kOk, [this] { Save(); }),
//   });
//
// For anything else, call Node() with a Binding or with an item class of the page's own.
#pragma once

#include <functional>

#include "gui/framework/nodes/navigation.h"
#include "gui/framework/nodes/node.h"
#include "uefi/board/console_key.h"

namespace zorv::gui {

using Action = std::function<void()>;

// A text that is read anew at every refresh, so that it follows the language: one of our strings, or a function.
class TextSource {
 public:
  TextSource(efi::StringId id);
  TextSource(Text fixed);
  template <std::invocable Function>
  TextSource(Function function) : read_(std::move(function)) {}

  Text operator()() const { return read_(); }

 private:
  std::function<Text()> read_;
};

// What the root of a page does with the events that reach it. Keys that it does not use go to the hot keys.
struct PageEvents {
  // Without it, Escape is a hot key too.
  Action onEscape{};
  // Once a second while the page is in front, and at the period of its style's RefreshTicks.
  Action onTick{};
  // Says whether it used the key.
  std::function<bool(const efi::KeyRecord& key)> onKey{};
};

std::shared_ptr<GuiItemHeader> PageItem(PageEvents events);

// An item that shows `text` and, when given `onPress`, runs it on Enter or a click.
Binding TextBinding(TextSource text, Action onPress = {});

// The roots of pages. A screen page is opaque. In a dialog, the arrows and Tab go round its controls.
NodePtr ScreenPage(const Style& style, PageEvents events, const Nodes& children);
NodePtr Page(const Style& style, PageEvents events, const Nodes& children);
NodePtr Dialog(const Style& style, PageEvents events, const Nodes& children);

// Containers: children at their own positions, flowing like words, and stacked in a scrolling list.
NodePtr Group(const Style& style, const Nodes& children = {});
NodePtr Row(const Style& style, const Nodes& children = {});
NodePtr VerticalList(const Style& style, const Nodes& children = {});
NodePtr HorizontalList(const Style& style, const Nodes& children = {});

// A picture, or a plain area of the style's background colour.
NodePtr PictureBox(const Style& style);
NodePtr Line(const Style& style);
NodePtr Label(const Style& style, TextSource text);
NodePtr Button(const Style& style, TextSource text, Action onPress);
// `onHover` learns when the pointer enters and leaves; the style needs ReportHover.
NodePtr Button(const Style& style, TextSource text, Action onPress, std::function<void(bool inside)> onHover);

// A list box or a drop-down.
struct Choices {
  std::function<std::vector<Text>()> options;
  std::function<size_t()> current{};
  std::function<void(size_t index)> onChoose{};
  // Escape in the list.
  Action onClose{};
};
NodePtr ListBox(const Style& style, Choices choices);
NodePtr DropDown(const Style& style, Choices choices);

// Edit boxes. `onChange` gets each value that the user commits.
NodePtr NumberBox(const Style& style, std::function<NumericRangeRecord()> range, std::function<uint16_t()> value,
                  std::function<void(uint16_t)> onChange, Action onTyping = {});
NodePtr TextBox(const Style& style, uint16_t maximumLength, TextSource text, std::function<void(TextView)> onChange);

}  // namespace zorv::gui
