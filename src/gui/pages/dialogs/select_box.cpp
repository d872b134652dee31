/*
 * Shows a modal list and turns the row the user picks into an answer for the caller. SelectBox
 * adapts firmware menu items to that list: it filters them, resolves their strings, calls
 * RunSelectBox and maps the row back to an index in the caller's array. RunSelectBox itself knows
 * only rows, and an empty result means the box was closed without a choice.
 */
#include "gui/pages/dialogs/select_box.h"

#include "engine/hii/strings.h"
#include "gui/pages/dialogs/band.h"
#include "gui/pages/dialogs/confirm_popup.h"
#include "strings/common.h"
#include "strings/dialogs.h"
#include "strings/text_screen.h"
#include "themes/dialogs.h"

namespace zorv::gui {

std::optional<size_t> RunSelectBox(TextSource title, TextSource prompt, std::vector<Text> entries) {
  using namespace themes::dialog;
  // The actions below refer to these locals, which stay valid because RunModalPage does not return
  // before the page is finished.
  bool done = false;
  std::optional<size_t> chosen;
  const Action close = [&] { done = true; };
  const auto choose = [&](size_t index) {
    chosen = index;
    done = true;
  };
  const NodePtr page =
      BandDialog(kSelectBand, {.onEscape = close},
                 {
                     Label(kSelectTitle, std::move(title)),
                     Label(kSelectPrompt, std::move(prompt)),
                     ListBox(kSelectList, {.options = [&] { return entries; }, .onChoose = choose, .onClose = close}),
                     Button(kSelectOk, str::kOk, close),
                     Button(kSelectCancel, str::kCancel, close),
                 });
  KeepOverlayOff(page);
  RunModalPage(page, done);
  return chosen;
}

Status EFIAPI SelectBox(efi::HiiHandle strings, efi::StringId title, efi::StringId prompt, efi::PopupMenuItem* items,
                        uint16_t count, uint16_t* selection) {
  // The pointers are checked first, because the items are changed in place and the selection is
  // written even when nothing is chosen.
  if (!items || !selection) return Status::kInvalidParameter;
  if (!strings) strings = engine::kEngineStrings;
  const std::span all{items, count};
  std::vector<efi::StringId> offered;
  std::vector<Text> entries;
  for (efi::PopupMenuItem& item : all) {
    // The new kind is written into the caller's own array. Closing keys keep theirs, and the next
    // test leaves both kinds out of the list.
    if (item.text == efi::kMenuHiddenEntry && item.kind != efi::MenuItemKind::kClosingKey) {
      item.kind = efi::MenuItemKind::kHotKeyOnly;
    }
    // Greyed entries are still listed, as the text screen lists them; only the hot-key entries stay out of sight.
    if (item.kind == efi::MenuItemKind::kHotKeyOnly || item.kind == efi::MenuItemKind::kClosingKey) continue;
    offered.push_back(item.text);
    entries.push_back(engine::HiiText(strings, item.text));
  }
  *selection = 0;
  if (offered.empty()) {
    ShowNotice(str::kError, str::kNoValidFile);
    return Status::kUnsupported;
  }
  const auto chosen =
      RunSelectBox(engine::HiiText(strings, title), engine::HiiText(strings, prompt), std::move(entries));
  // Without a choice the index names the first offered entry, so a caller that reads it either way gets a real row.
  const efi::StringId picked = offered[chosen.value_or(0)];
  // Rows and items count differently, because skipped items have no row. With a hot-key item
  // followed by A and B, choosing row 1 gives the text of B, which is found at index 2 of the
  // caller's array.
  const auto first = std::find_if(all.begin(), all.end(), [&](const auto& item) { return item.text == picked; });
  *selection = static_cast<uint16_t>(first - all.begin());
  return chosen ? Status::kSuccess : Status::kUnsupported;
}

}  // namespace zorv::gui
