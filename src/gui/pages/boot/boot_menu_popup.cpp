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

void BootAndComeBack(size_t entry) {
  IgnoreError(BootFromSetup([entry] { return post::BootMenuEntry(entry); }));
  ShowReturnPage();
}

void ShowBootMenuPopup() {
  using namespace themes::boot;
  const size_t count = post::CountBootMenuEntries();
  if (count == 0) {
    RunMessageBox(str::kBootMenuTitle, str::kNoBootableDevices);
    return;
  }
  std::vector<Text> names;
  std::vector<size_t> entries;
  for (size_t entry = 0; entry < count; ++entry) {
    std::optional<Text> name = post::GetBootMenuEntryName(entry);
    if (!name || post::IsBootMenuEntryDisabled(entry)) continue;
    names.push_back(std::move(*name));
    entries.push_back(entry);
  }
  const auto boot = [entries](size_t row) {
    if (row < entries.size()) BootAndComeBack(entries[row]);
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
