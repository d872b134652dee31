#include "gui/pages/hot_keys.h"

#include "gui/pages/access.h"
#include "gui/pages/advanced/advanced_mode.h"
#include "gui/pages/board_settings.h"
#include "gui/pages/boot/boot_menu_popup.h"
#include "gui/pages/dialogs/confirm_popup.h"
#include "gui/pages/dialogs/save_dialog.h"
#include "gui/pages/drives/screen_capture.h"
#include "gui/pages/exit_actions.h"
#include "gui/pages/fan/fan_page.h"
#include "gui/pages/favorites/favorites_editor.h"
#include "gui/pages/qx_mode/qx_mode.h"
#include "strings/common.h"
#include "strings/dialogs.h"
#include "textui/keys.h"

namespace zorv::gui {
namespace {

void OnF1Key() {
  if (AdvancedModeInFront()) ShowGeneralHelp();
}

void OnF2Key() {
  if (AdvancedModeInFront()) ConfirmLoadPreviousValues();
}

void OnMyFavoriteKey() {
  if (AdvancedModeInFront()) OpenFavoritesEditor();
}

void OnF5Key() {
  if (MainPageInFront() && MayChangeSettings()) ConfirmLoadOptimizedDefaults();
}

// POST refuses the boot menu at the user level, and so does setup: it boots any device.
void OnBootMenuKey() {
  if (QxModeInFront() && ReadBoardItem(BoardItem::kQxModeBootMenu) && MayChangeSettings()) ShowBootMenuPopup();
}

void OnWFanKey() {
  if (MainPageInFront() && MayChangeSettings()) EnterWFanPage();
}

void OnF10Key() {
  if (MainPageInFront()) OpenSaveAndResetDialog();
}

void OnEscKey() {
  if (AdvancedModeInFront()) {
    ConfirmQuitToFrontPage();
  } else {
    ShowReturnPage();
  }
}

struct HotKey {
  efi::ScanCode scanCode;
  void (*handler)();
};

using enum efi::ScanCode;
constexpr HotKey kHotKeyTable[] = {
    {kF1, OnF1Key},              //
    {kF2, OnF2Key},              //
    {kF3, OnMyFavoriteKey},      //
    {kF5, OnF5Key},              //
    {kF6, OnWFanKey},            //
    {kF7, ToggleQxMode},         //
    {kF8, OnBootMenuKey},        //
    {kF10, OnF10Key},            //
    {kF12, OnScreenCaptureKey},  //
    {kEscape, OnEscKey},         //
};

}  // namespace

void DispatchGuiHotKey(const efi::KeyRecord& key) {
  if (key.character != 0 || !textui::KeyShiftStateMatches(key.shiftState, 0)) return;
  for (const HotKey& hotKey : kHotKeyTable) {
    if (hotKey.scanCode == key.scanCode) hotKey.handler();
  }
}

void ShowGeneralHelp() { ShowNotice(str::kGeneralHelp, str::kKeyList); }

}  // namespace zorv::gui
