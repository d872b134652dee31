// A list in a box, from which one entry is chosen: a popup menu, or the options of a question.
#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "textui/popups/popup_control.h"
#include "textui/screen.h"
#include "uefi/board/post_screen.h"

namespace zorv::textui {

class PopupSelection : public PopupControl {
 public:
  enum class Mode { kOptions, kMenu };

  struct Entry {
    efi::StringId text;
    efi::MenuItemKind kind = efi::MenuItemKind::kNormal;
    efi::MessageBoxHotKey hotKey;

    bool isListed() const { return kind != efi::MenuItemKind::kHotKeyOnly && kind != efi::MenuItemKind::kClosingKey; }
  };

  // Gets the index of the entry chosen, or nothing for Escape.
  using Callback = std::function<void(std::optional<int> chosen)>;

  PopupSelection(Mode mode, efi::HiiHandle strings, Callback callback);
  // Puts back the screen under the box.
  ~PopupSelection() override;

  // Sizes the box for these entries, of which the listed ones come first. The selection keeps its index.
  void Load(TextView title, Text help, std::vector<Entry> entries);
  // The width of a box for an entry this wide, on this screen.
  static int WidthFor(int entryWidth, bool withScrollBar);

  int selected() const { return selected_; }
  void Select(int index) { selected_ = index; }
  bool IsSelectable(int index) const;
  // Goes to the next selectable entry in that direction, round the ends of the list.
  void MoveSelection(int direction);
  // The screen row of an entry, as of the last Draw.
  int RowOf(int index) const { return area().row + 1 + index - firstVisible_; }
  using PopupControl::OuterArea;

  Status Draw() override;
  Status HandleAction(Action& action) override;

 private:
  int visibleRows() const { return area().height - 2; }
  bool hasScrollBar() const { return listedCount_ > visibleRows(); }
  bool IsSeparator(const Entry& entry) const { return mode_ == Mode::kMenu && entry.text == efi::kMenuSeparator; }
  void FollowSelection();
  void DrawEntry(int index) const;
  void DrawScrollBar() const;
  void HandleHotKey(const efi::KeyRecord& key);

  Mode mode_;
  efi::HiiHandle strings_;
  Callback callback_;
  std::vector<Entry> entries_;
  int listedCount_ = 0;
  int selected_ = 0;
  int firstVisible_ = 0;
  SavedScreen saved_ = SaveScreen();
};

}  // namespace zorv::textui
