#include "textui/setup/controls/option_controls.h"

#include <algorithm>

#include "engine/hii/strings.h"
#include "engine/questions/callbacks.h"
#include "textui/drawing.h"
#include "textui/setup/text_application.h"
#include "textui/text_metrics.h"

namespace zorv::textui {
namespace {

using engine::Option;
using engine::OptionList;
namespace slot = engine::slot;

bool IsOptionOrder(engine::VariableIndex variable) {
  return variable == slot::kBootOrder || variable == slot::kDriverOrder;
}

std::optional<size_t> FindOption(const OptionList& list, uint64_t value) {
  const auto found = std::ranges::find(list.options, value, &Option::value);
  return found == list.options.end() ? std::nullopt : std::optional<size_t>{found - list.options.begin()};
}

Text TextOf(const OptionList& list, size_t index) { return engine::HiiText(list.handle, list.options[index].text); }

Text Bracketed(const Text& text) { return u'[' + text + u']'; }

}  // namespace

OneOfControl::OneOfControl(TextApplication& application, engine::ControlPtr record)
    : SetupControl(application, std::move(record)) {
  SetAttributes(scheme().controlForeground, scheme().pageBackground);
}

void OneOfControl::SetFocus(bool focused) {
  SetupControl::SetFocus(focused);
  if (!focused) popup_.reset();
}

int OneOfControl::GetControlHeight() const {
  const OptionList list = engine::GetQuestionOptions(record());
  const int promptRows = RowsFor(Prompt(), promptWidth());
  if (list.options.empty()) return promptRows;
  const size_t selected = FindOption(list, engine::ReadQuestionNumber(record())).value_or(0);
  return std::max(promptRows, RowsFor(Bracketed(TextOf(list, selected)), valueArea().width));
}

Status OneOfControl::Draw() { return popup_ ? popup_->Draw() : SetupControl::Draw(); }

void OneOfControl::OpenPopup(const OptionList& list, int selected) {
  popupOptions_ = list;
  popupClosed_ = false;
  popup_ = std::make_unique<PopupSelection>(PopupSelection::Mode::kOptions, list.handle, [this](auto chosen) {
    popupClosed_ = true;
    chosen_ = chosen;
  });
  LoadPopup();
  popup_->Select(selected);
  SetEditing(true);
}

void OneOfControl::LoadPopup() {
  std::vector<PopupSelection::Entry> entries;
  for (const Option& option : popupOptions_.options) entries.push_back({option.text});
  popup_->Load(StripColorEscapes(Prompt()), {}, std::move(entries));
}

Status OneOfControl::SendToPopup(Action& action) {
  const Status status = popup_->HandleAction(action);
  if (!popupClosed_) return status;
  popup_.reset();
  SetEditing(false);
  // A refused value must not pass the key that closed the popup on to the page.
  IgnoreError(OnPopupClosed(chosen_));
  return Status::kSuccess;
}

Status OneOfControl::OnPopupClosed(std::optional<int> chosen) {
  if (!chosen) return Status::kSuccess;
  const uint64_t value = popupOptions_.options[*chosen].value;
  return value == engine::ReadQuestionNumber(record()) ? Status::kSuccess : StoreNumber(value);
}

void OneOfControl::DrawContent() {
  DrawPrompt();
  const OptionList list = engine::GetQuestionOptions(record());
  if (list.options.empty()) return;
  const Text text = TextOf(list, RepairSelection(list));
  DrawText(valueArea(), Bracketed(area().height > 1 ? text : Ellipsize(text, valueArea().width - 2)), ValueColors());
}

Status OneOfControl::OnInput(Action& action) {
  if (popup_) return SendToPopup(action);
  if (action.KeyMeaning() == ControlAction::kPlus) return Step(1);
  if (action.KeyMeaning() == ControlAction::kMinus) return Step(-1);
  if (!IsSelection(action)) return Status::kUnsupported;

  const OptionList list = engine::GetQuestionOptions(record());
  if (list.options.empty()) return Status::kUnsupported;
  OpenPopup(list, static_cast<int>(RepairSelection(list)));
  return Status::kSuccess;
}

size_t OneOfControl::RepairSelection(const OptionList& list) const {
  if (const auto stored = FindOption(list, engine::ReadQuestionNumber(record()))) return *stored;
  if (IsOptionOrder(record().variable)) return 0;

  if (!record().standardDefault.empty()) {
    const uint64_t fallback = engine::ReadQuestionNumber(record(), engine::ValueSource::kStandardDefault);
    const auto option = FindOption(list, fallback);
    if (option && !IsError(engine::WriteQuestionNumber(record(), fallback))) return *option;
  }
  const auto smallest = std::ranges::min_element(list.options, {}, &Option::value);
  IgnoreError(engine::WriteQuestionNumber(record(), smallest->value));
  return smallest - list.options.begin();
}

Status OneOfControl::Step(int direction) const {
  if (IsOptionOrder(record().variable) || record().variable == slot::kLegacyDevOrder) {
    const std::optional<uint16_t> neighbour = NeighbourInOrder(direction > 0);
    return neighbour ? StoreNumber(*neighbour) : Status::kSuccess;
  }
  const OptionList list = engine::GetQuestionOptions(record());
  const size_t count = list.options.size();
  if (count == 0) return Status::kUnsupported;
  return StoreNumber(list.options[(RepairSelection(list) + count + direction) % count].value);
}

// Choosing the neighbour's entry for this place of an order swaps the two.
std::optional<uint16_t> OneOfControl::NeighbourInOrder(bool previous) const {
  SetupHost& host = application().host();
  const engine::VariableIndex order = record().variable;
  const size_t own = record().offset;
  if (order == slot::kLegacyDevOrder) return host.GetNeighbourLegacyOrderEntry(own, previous);

  constexpr size_t kEntrySize = sizeof(uint16_t);
  if (previous ? own < kEntrySize : own + 2 * kEntrySize > engine::EditCache()[order].size()) return std::nullopt;
  const auto neighbour = engine::ReadEditNumber<uint16_t>(order, previous ? own - kEntrySize : own + kEntrySize);
  const uint16_t disabled = host.DisabledMarker(order);
  if (neighbour == disabled || engine::ReadEditNumber<uint16_t>(order, own) == disabled) return std::nullopt;
  return neighbour;
}

int OrderedListControl::GetControlHeight() const {
  return std::max(RowsFor(Prompt(), promptWidth()),
                  static_cast<int>(engine::GetQuestionOptions(record()).options.size()));
}

void OrderedListControl::DrawContent() {
  DrawPrompt();
  const OptionList list = ArrangeOrderedList();
  const CellRect values = valueArea();
  const int room = values.width - area().column;
  for (int i = 0; i < std::min(static_cast<int>(list.options.size()), values.height); ++i) {
    DrawString(values.column, values.row + i, Bracketed(Ellipsize(TextOf(list, i), room - 2, room - 4)), ValueColors());
  }
}

Status OrderedListControl::OnInput(Action& action) {
  if (!focused()) return Status::kUnsupported;
  if (popup_) {
    position_ = popup_->selected();
    const ControlAction meaning = MeaningInPopup(action);
    if (meaning != ControlAction::kPlus && meaning != ControlAction::kMinus) return SendToPopup(action);
    return MoveOrderedListEntry(meaning == ControlAction::kPlus ? -1 : 1);
  }
  if (!IsSelection(action)) return Status::kUnsupported;

  const OptionList list = ArrangeOrderedList();
  if (list.options.empty()) return Status::kUnsupported;
  OpenPopup(list, position_ < std::ssize(list.options) ? position_ : 0);
  return Status::kSuccess;
}

Status OrderedListControl::OnPopupClosed(std::optional<int>) {
  const bool holdsOptionNumbers = record().variable == slot::kBootOrder || record().variable == slot::kLegacyDevOrder;
  const size_t width = holdsOptionNumbers ? sizeof(uint16_t) : engine::GetOptionValueWidth(record());
  std::vector<uint8_t> value(popupOptions_.options.size() * width);
  // An order holds more than the entries listed here, and what follows them stays. Other lists end in zeros.
  if (holdsOptionNumbers) {
    value.resize(std::max(value.size(), engine::GetQuestionStorageWidth(record())));
    IgnoreError(engine::ReadQuestionValue(record(), value));
  }
  for (size_t i = 0; i < popupOptions_.options.size(); ++i) {
    zorv::StoreNumber(std::span{value}.subspan(i * width, width), popupOptions_.options[i].value);
  }
  return engine::ChangeQuestionValue(record(), value);
}

void OrderedListControl::LoadPopup() {
  OneOfControl::LoadPopup();
  int widest = 0;
  for (size_t i = 0; i < popupOptions_.options.size(); ++i)
    widest = std::max(widest, TextWidth(TextOf(popupOptions_, i)));
  // Each entry has the room it would have in a box with a scroll bar.
  const int wanted = PopupSelection::WidthFor(widest, true);
  popup_->SetDimensions(std::max(popup_->area().width, wanted), popup_->area().height);
}

OptionList OrderedListControl::ArrangeOrderedList() const {
  OptionList list = engine::GetQuestionOptions(record());
  const size_t width = engine::GetOptionValueWidth(record());
  std::vector<uint8_t> stored(engine::GetQuestionStorageWidth(record()));
  if (IsError(engine::ReadQuestionValue(record(), stored))) return list;

  auto place = list.options.begin();
  for (size_t offset = 0; offset < stored.size() && place != list.options.end(); offset += width, ++place) {
    const uint64_t value = LoadNumber(Clip(ByteSpan{stored}, offset, width));
    const auto found = std::ranges::find(place, list.options.end(), value, &Option::value);
    if (found != list.options.end()) std::iter_swap(place, found);
  }
  return list;
}

ControlAction OrderedListControl::MeaningInPopup(const Action& action) {
  if (!action.IsMouseInside(popup_->area())) return action.KeyMeaning();
  const int row = static_cast<int>(action.mouse()->row);
  const int selectedRow = popup_->RowOf(position_);
  dragging_ = action.Meaning() == ControlAction::kMouse6 && (dragging_ || row == selectedRow);
  if (!dragging_ || row == selectedRow) return ControlAction::kNone;
  return row < selectedRow ? ControlAction::kPlus : ControlAction::kMinus;
}

Status OrderedListControl::MoveOrderedListEntry(int direction) {
  const int target = position_ + direction;
  if (target < 0 || target >= std::ssize(popupOptions_.options)) return Status::kNotFound;
  std::swap(popupOptions_.options[position_], popupOptions_.options[target]);
  position_ = target;
  LoadPopup();
  popup_->Select(target);
  return Status::kSuccess;
}

}  // namespace zorv::textui
