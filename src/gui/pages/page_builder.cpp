#include "gui/pages/page_builder.h"

#include "engine/hii/strings.h"
#include "gui/framework/application.h"
#include "gui/pages/hot_keys.h"

namespace zorv::gui {
namespace {

using Type = ControlTypeCode;

class PageRootItem : public GuiItemHeader {
 public:
  explicit PageRootItem(PageEvents events) : events_(std::move(events)) {}

  bool WantsEvents() const override { return true; }

  void OnEvent(ControlEvent& event) override {
    if (event.code == ControlEventCode::kRefreshTick) {
      if (events_.onTick) events_.onTick();
    } else if (event.code == ControlEventCode::kFocusMoved) {
      if (GuiItemHeader* const* focused = std::get_if<GuiItemHeader*>(&event.value); focused && *focused)
        (*focused)->OnFocused();
    } else {
      event.handled = true;
      OnKey(efi::KeyRecord{GetApplication().key()});
    }
  }

 private:
  void OnKey(const efi::KeyRecord& key) const {
    if (events_.onKey && events_.onKey(key)) return;
    if (key.scanCode == efi::ScanCode::kEscape && events_.onEscape) {
      events_.onEscape();
    } else if (!PopupRunning() || key.scanCode == efi::ScanCode::kF12) {
      DispatchGuiHotKey(key);
    }
  }

  PageEvents events_;
};

Binding ChoiceBinding(Choices choices) {
  return {
      .type = ValueTypeCode::kOption,
      .value = [current = std::move(choices.current)] { return uint64_t{current ? current() : 0}; },
      .resource =
          [options = std::move(choices.options)] {
            const std::vector<Text> texts = options();
            return OptionListRecord{{texts.begin(), texts.end()}};
          },
      .onEvent =
          [onChoose = std::move(choices.onChoose), onClose = std::move(choices.onClose)](ControlEvent& event) {
            if (event.code == ControlEventCode::kActivated && event.number() && onChoose) onChoose(*event.number());
            if (event.code == ControlEventCode::kClosed && onClose) onClose();
          },
  };
}

}  // namespace

TextSource::TextSource(efi::StringId id) : read_([id] { return engine::EngineText(id); }) {}

TextSource::TextSource(Text fixed) : read_([fixed = std::move(fixed)] { return fixed; }) {}

std::shared_ptr<GuiItemHeader> PageItem(PageEvents events) { return std::make_shared<PageRootItem>(std::move(events)); }

Binding TextBinding(TextSource text, Action onPress) {
  Binding binding{.type = ValueTypeCode::kString, .value = std::move(text)};
  if (onPress) {
    binding.onEvent = [onPress = std::move(onPress)](ControlEvent& event) {
      if (event.code == ControlEventCode::kActivated) onPress();
    };
  }
  return binding;
}

NodePtr ScreenPage(const Style& style, PageEvents events, const Nodes& children) {
  NodePtr page = Page(style, std::move(events), children);
  page->SetCoversScreen();
  return page;
}

NodePtr Page(const Style& style, PageEvents events, const Nodes& children) {
  return Node(Type::kPage, style, PageItem(std::move(events)), children);
}

NodePtr Dialog(const Style& style, PageEvents events, const Nodes& children) {
  return Node(Type::kDialogPage, style, PageItem(std::move(events)), children);
}

NodePtr Group(const Style& style, const Nodes& children) { return Node(Type::kPage, style, nullptr, children); }

NodePtr Row(const Style& style, const Nodes& children) { return Node(Type::kStatementRow, style, nullptr, children); }

NodePtr VerticalList(const Style& style, const Nodes& children) {
  return Node(Type::kVerticalList, style, nullptr, children);
}

NodePtr HorizontalList(const Style& style, const Nodes& children) {
  return Node(Type::kHorizontalList, style, nullptr, children);
}

NodePtr PictureBox(const Style& style) { return Node(Type::kPictureBox, style); }

NodePtr Line(const Style& style) { return Node(Type::kShape, style); }

NodePtr Label(const Style& style, TextSource text) {
  return Node(Type::kTextLabel, style, Bind(TextBinding(std::move(text))));
}

NodePtr Button(const Style& style, TextSource text, Action onPress) {
  return Node(Type::kButton, style, Bind(TextBinding(std::move(text), std::move(onPress))));
}

NodePtr Button(const Style& style, TextSource text, Action onPress, std::function<void(bool inside)> onHover) {
  Binding binding = TextBinding(std::move(text));
  binding.onEvent = [onPress = std::move(onPress), onHover = std::move(onHover)](ControlEvent& event) {
    if (event.code == ControlEventCode::kActivated) onPress();
    if (event.code == ControlEventCode::kPointerEntered) onHover(true);
    if (event.code == ControlEventCode::kPointerLeft) onHover(false);
  };
  return Node(Type::kButton, style, Bind(std::move(binding)));
}

NodePtr ListBox(const Style& style, Choices choices) {
  return Node(Type::kListBox, style, Bind(ChoiceBinding(std::move(choices))));
}

NodePtr DropDown(const Style& style, Choices choices) {
  return Node(Type::kDropDown, style, Bind(ChoiceBinding(std::move(choices))));
}

NodePtr NumberBox(const Style& style, std::function<NumericRangeRecord()> range, std::function<uint16_t()> value,
                  std::function<void(uint16_t)> onChange, Action onTyping) {
  const auto onEvent = [onChange = std::move(onChange), onTyping = std::move(onTyping)](ControlEvent& event) {
    if (event.code == ControlEventCode::kEditUpdate && onTyping) onTyping();
    if (event.code == ControlEventCode::kActivated && event.number()) onChange(static_cast<uint16_t>(*event.number()));
  };
  return Node(Type::kEditBox, style,
              Bind({.type = ValueTypeCode::kInt16,
                    .value = [value = std::move(value)] { return uint64_t{value()}; },
                    .resource = std::move(range),
                    .onEvent = onEvent}));
}

NodePtr TextBox(const Style& style, uint16_t maximumLength, TextSource text, std::function<void(TextView)> onChange) {
  Binding binding = TextBinding(std::move(text));
  binding.resource = [maximumLength] { return StringRangeRecord{0, maximumLength}; };
  binding.onEvent = [maximumLength, onChange = std::move(onChange)](ControlEvent& event) {
    if (event.code == ControlEventCode::kActivated && event.text()) onChange(event.text()->substr(0, maximumLength));
  };
  return Node(Type::kEditBox, style, Bind(std::move(binding)));
}

}  // namespace zorv::gui
