/*
 * Builds the frame and the cards that the full-screen tools share. ToolScreen wraps the caller's
 * key handler and places the caller's content between the header and the Exit button. FirmwareCard
 * shows a FirmwareLines such as DescribeRunningFirmware makes, and gets it through a callback.
 */
#include "gui/pages/drives/tool_screen.h"

#include "base/format.h"
#include "engine/hii/strings.h"
#include "gui/pages/board_settings.h"
#include "settings/product.h"
#include "strings/drives.h"
#include "themes/drives.h"

namespace zorv::gui {

using engine::EngineText;
using namespace themes::tool;

FirmwareLines DescribeRunningFirmware(std::string_view model) {
  // %a takes the narrow strings, %s the UTF-16 ones.
  return {Format(u"%s %a", EngineText(str::kModelIs), model),
          Format(u"%s %a", EngineText(str::kVersionIs), settings::kVersion),
          Format(u"%s%a", EngineText(str::kDateIs), settings::kDate)};
}

// Each of the three labels keeps its own copy of `lines` and calls it for one field, so the
// callback should be cheap and give all three the same answer.
NodePtr FirmwareCard(const Style& place, const Style& icon, TextSource title, std::function<FirmwareLines()> lines) {
  return Group(place, {
                          PictureBox(icon),
                          Label(kCardTitle, std::move(title)),
                          Label(kCardModel, [lines] { return lines().model; }),
                          Label(kCardVersion, [lines] { return lines().version; }),
                          Label(kCardDate, [lines] { return lines().date; }),
                      });
}

NodePtr HelpCard(const Style& place, TextSource text) {
  return Group(place, {PictureBox(kHelpIcon), Label(kCardTitle, str::kHelpTitle), Label(kHelpText, std::move(text))});
}

bool SwallowHotKeys(const efi::KeyRecord& key) {
  return key.scanCode != efi::ScanCode::kEscape && key.scanCode != efi::ScanCode::kF12;
}

NodePtr ToolScreen(TextSource title, PageEvents events, const Nodes& content) {
  // Has to copy onEscape before `events` is moved into the page below.
  const NodePtr exit = Button(kExit, str::kExitTool, events.onEscape);
  // The caller's handler sees a key first, and what it leaves is swallowed here except Escape and
  // F12. A null handler is allowed.
  events.onKey = [own = std::move(events.onKey)](const efi::KeyRecord& key) {
    return (own && own(key)) || SwallowHotKeys(key);
  };
  const bool branded = !ReadBoardItem(BoardItem::kHideBrand);
  NodePtr page = ScreenPage(kScreen, std::move(events),
                            {
                                PictureBox(kHeaderBand),
                                branded ? PictureBox(kBrand) : nullptr,
                                Label(branded ? kScreenTitle : kUnbrandedTitle, std::move(title)),
                            });
  for (const NodePtr& node : content) page->AppendChildNode(node);
  page->AppendChildNode(exit);
  return page;
}

}  // namespace zorv::gui
