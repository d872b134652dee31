#include "gui/pages/boot/boot_menu_popup.h"

#include "gui/pages/dialogs/band.h"
#include "gui/pages/dialogs/confirm_popup.h"
#include "gui/pages/screen_loan.h"
#include "post/boot/menu_entries.h"
#include "post/launch/launch.h"
#include "strings/boot_pages.h"
#include "strings/text_screen.h"
#include "themes/boot_pages.h"

namespace zorv::gui {

void BootAndComeBack(size_t entry, post::EntryOrder order, const std::function<void()>& comeBack) {
  IgnoreError(BootFromSetup([entry, order] { return post::BootMenuEntry(entry, order); }));
  comeBack();
}

void ShowBootMenuPopup() {
  using namespace themes::boot;
  const size_t count = post::CountBootMenuEntries();
  if (count == 0) {
    RunMessageBox(str::kBootMenuTitle, str::kNoBootableDevices);
    return;
  }
  // The rows follow the boot order that the priority bar beside the menu shows, and each boots the entry it names.
  constexpr post::EntryOrder kOrder = post::EntryOrder::kEditedBootOrder;
  std::vector<Text> names;
  std::vector<size_t> entries;
  for (size_t entry = 0; entry < count; ++entry) {
    std::optional<Text> name = post::GetBootMenuEntryName(entry, kOrder);
    if (!name || post::IsBootMenuEntryDisabled(entry, kOrder)) continue;
    names.push_back(std::move(*name));
    entries.push_back(entry);
  }
  const auto boot = [entries](size_t row) {
    if (row < entries.size()) BootAndComeBack(entries[row], kOrder, ShowReturnPage);
  };
  ShowDialog(BandDialog(
      kMenuBand, {.onEscape = ShowReturnPage},
      {
          Label(kMenuTitle, str::kBootMenuTitle),
          ListBox(kMenuList, {.options = [names] { return names; }, .onChoose = boot, .onClose = ShowReturnPage}),
          Button(kMenuCancel, str::kCancel, ShowReturnPage),
      }));
}

}  // namespace zorv::gui
