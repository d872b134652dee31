// The popup menu over the caller's items.
#include <algorithm>
#include <span>

#include "engine/hii/strings.h"
#include "engine/state.h"
#include "textui/popups/dialogs.h"
#include "textui/popups/popup_selection.h"

namespace zorv::textui {
namespace {

using efi::MenuItemKind;
using efi::PopupMenuItem;

PopupSelection::Entry EntryOf(const PopupMenuItem& item) {
  PopupSelection::Entry entry{item.text, item.kind, item.hotKey};
  if (entry.isListed() && item.text == efi::kMenuHiddenEntry) entry.kind = MenuItemKind::kHotKeyOnly;
  return entry;
}

class PopupMenu {
 public:
  PopupMenu(efi::HiiHandle strings, efi::StringId title, efi::StringId help, std::span<const PopupMenuItem> items)
      : strings_(strings), title_(title), help_(help), items_(items) {
    Load();
  }

  Status Run(uint16_t& selection);

 private:
  const PopupMenuItem& ItemAt(int position) const { return items_[order_[position]]; }
  Text TextOf(efi::StringId id) const { return id == 0 ? Text{} : engine::HiiText(strings_, id); }
  void Load();
  bool SelectInitialEntry(uint16_t index);
  void OnPopupMenuSelect(std::optional<int> position);
  void RefreshPopupMenu();
  bool Aborts(const Action& action) const;

  efi::HiiHandle strings_;
  efi::StringId title_;
  efi::StringId help_;
  // The caller's own, which its callbacks may change.
  std::span<const PopupMenuItem> items_;
  // For each position in the popup, the index of its item.
  std::vector<uint16_t> order_;
  PopupSelection popup_{PopupSelection::Mode::kMenu, strings_, [this](auto position) { OnPopupMenuSelect(position); }};
  bool closed_ = false;
};

Status PopupMenu::Run(uint16_t& selection) {
  const auto input = TRY(ActionObject::Create());
  if (!SelectInitialEntry(selection)) return Status::kUnsupported;
  while (!closed_) {
    TRY(popup_.Draw());
    FlushScreen();
    std::optional<Action> action = input->GetAction();
    if (!action) continue;
    IgnoreError(popup_.HandleAction(*action));
    selection = order_[popup_.selected()];
    if (Aborts(*action)) return Status::kAborted;
  }
  return Status::kSuccess;
}

void PopupMenu::Load() {
  std::vector<PopupSelection::Entry> entries;
  order_.clear();
  for (const bool listed : {true, false}) {
    for (size_t index = 0; index < items_.size(); ++index) {
      if (EntryOf(items_[index]).isListed() != listed) continue;
      entries.push_back(EntryOf(items_[index]));
      order_.push_back(static_cast<uint16_t>(index));
    }
  }
  popup_.Load(TextOf(title_), TextOf(help_), std::move(entries));
}

bool PopupMenu::SelectInitialEntry(uint16_t index) {
  popup_.Select(static_cast<int>(std::ranges::find(order_, index) - order_.begin()));
  if (!popup_.IsSelectable(popup_.selected())) popup_.Select(0);
  if (!popup_.IsSelectable(popup_.selected())) popup_.MoveSelection(1);
  return popup_.IsSelectable(popup_.selected());
}

void PopupMenu::OnPopupMenuSelect(std::optional<int> position) {
  if (!position) return;
  const PopupMenuItem& item = ItemAt(*position);
  if (item.callback) {
    auto index = static_cast<uint16_t>(*position);
    item.callback(item.context, &popup_, &index, nullptr);
    RefreshPopupMenu();
  }
  if (!item.callback) closed_ = true;
}

void PopupMenu::RefreshPopupMenu() {
  Load();
  const PopupMenuItem& highlighted = ItemAt(popup_.selected());
  if (!EntryOf(highlighted).isListed()) {
    closed_ = !highlighted.callback;
  } else if (!popup_.IsSelectable(popup_.selected())) {
    popup_.MoveSelection(1);
  }
}

bool PopupMenu::Aborts(const Action& action) const {
  bool hasClosingKeys = false;
  for (const PopupMenuItem& item : items_) {
    if (item.kind != MenuItemKind::kClosingKey) continue;
    if (action.key() && KeyMatches(*action.key(), item.hotKey)) return true;
    hasClosingKeys = true;
  }
  const bool clickBeside = action.Meaning() == ControlAction::kMouse2 && !action.IsMouseInside(popup_.OuterArea()) &&
                           engine::State().postStatus == engine::PostStatus::kGraphicalSetup;
  return !hasClosingKeys && (clickBeside || action.Meaning() == ControlAction::kAbort);
}

}  // namespace

Status ShowTextPopupMenu(efi::HiiHandle strings, efi::StringId title, efi::StringId help, PopupMenuItem* items,
                         uint16_t itemCount, uint16_t* selection) {
  if (!items || itemCount == 0 || !selection) return Status::kInvalidParameter;
  return PopupMenu{strings ? strings : engine::kEngineStrings, title, help, {items, itemCount}}.Run(*selection);
}

}  // namespace zorv::textui
