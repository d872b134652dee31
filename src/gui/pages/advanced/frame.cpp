#include "gui/pages/advanced/frame.h"

#include "gui/pages/access.h"
#include "gui/pages/advanced/faq_card.h"
#include "gui/pages/advanced/monitor_panel.h"
#include "gui/pages/advanced/shortcuts.h"
#include "gui/pages/board_settings.h"
#include "gui/pages/dialogs/date_time_page.h"
#include "gui/pages/dialogs/save_dialog.h"
#include "gui/pages/fan/fan_page.h"
#include "gui/pages/favorites/favorites_editor.h"
#include "gui/pages/hot_keys.h"
#include "gui/pages/qx_mode/qx_mode.h"
#include "strings/advanced_mode.h"
#include "strings/fan.h"
#include "strings/favorites.h"
#include "strings/text_screen.h"
#include "themes/advanced_mode.h"

namespace zorv::gui {
namespace {

using namespace themes::advanced;

NodePtr ShortcutBar() {
  return HorizontalList(
      kShortcutBar,
      {
          LanguageButton(kLanguageShortcut),
          ShortcutButton(kFavoritesShortcut, str::kFavoritesShortcut, str::kFavoritesTooltip, OpenFavoritesEditor),
          ForAdministrator(ShortcutButton(kFanShortcut, str::kFanShortcut, str::kFanTooltip, EnterWFanPage)),
          ShortcutButton(kHotKeysShortcut, str::kHotKeys, str::kHotKeysTooltip, ShowGeneralHelp,
                         TooltipAtEdge::kMovedIn),
      });
}

NodePtr TopBar() {
  return Group(kTopBar, {Group(kClockBox, {ClockButton(themes::kClock)}), PictureBox(kTopBarDivider), ShortcutBar()});
}

NodePtr BottomBar() {
  return Row(kBottomBar, {
                             Button(kBottomButton, str::kLastModifiedButton, OpenLastModifiedDialog),
                             PictureBox(kBottomDivider),
                             Button(kBottomButton, str::kQxModeButton, EnterQxMode),
                             PictureBox(kBottomDivider),
                             FaqButton(kBottomButton),
                         });
}

}  // namespace

NodePtr BuildAdvancedModeFrame(PageEvents events, const NodePtr& tabBar, const NodePtr& pageArea,
                               const NodePtr& helpLine) {
  return ScreenPage(
      kFrame, std::move(events),
      {
          PictureBox(kHeaderBand),
          PictureBox(kFooterBand),
          ReadBoardItem(BoardItem::kHideBrand) ? nullptr : PictureBox(kBrand),
          Label(kFrameTitle, str::kAdvancedModeTitle),
          Label(kVersionLine, str::kVersionLine),
          Node(ControlTypeCode::kSetupPage, kSetupPage, nullptr,
               {tabBar, PictureBox(kTabRule), PictureBox(kHelpPanel), PictureBox(kHelpIcon), helpLine, pageArea}),
          BuildMonitorPanel(),
          TopBar(),
          BottomBar(),
      });
}

}  // namespace zorv::gui
