#include "gui/pages/boot/front_page.h"

#include <algorithm>

#include "gui/framework/application.h"
#include "gui/framework/nodes/per_run.h"
#include "gui/pages/access.h"
#include "gui/pages/boot/boot_order_list.h"
#include "gui/pages/boot/boot_pages.h"
#include "gui/pages/exit_actions.h"
#include "gui/pages/screen_loan.h"
#include "post/launch/launch.h"
#include "strings/boot_pages.h"
#include "themes/boot_pages.h"

namespace zorv::gui {
namespace {

using namespace themes::boot;

constexpr VariableName kLayoutOrderVariable{u"FPLayoutOrder", "4DB88A62-6721-47A0-9082-280B00323594"_guid};
constexpr Guid kShellFile = "C57AD6B7-0515-40A8-9D21-551652854E37"_guid;

void OnFrontShellTile() {
  IgnoreError(BootFromSetup([] {
    return IsError(post::BootFirmwareVolumeFile(kShellFile)) ? post::BootFileOnFileSystems(u"shell.efi")
                                                             : Status::kSuccess;
  }));
}

struct Tile {
  uint16_t id;  // As "FPLayoutOrder" names it.
  efi::StringId text;
  ImageRef picture;
  void (*onPress)();
  bool forAdministrator = false;
};

constexpr Tile kTiles[] = {
    {5, str::kSetupTile, art::kSetupTile, [] { IgnoreError(ShowStartPage()); }},
    {6, str::kExitTile, art::kExitTile, [] { GetApplication().Stop(); }},
    {7, str::kShellTile, art::kShellTile, OnFrontShellTile, true},
    {8, str::kBootPriorityTile, art::kBootPriorityTile, ShowBootPriorityPage, true},
    {9, str::kBootMenuTile, art::kBootMenuTile, ShowBootDevicePage},
};

// The stored order counts only when it names each tile once.
IdList ReadTileOrder() {
  IdList standard;
  for (const Tile& tile : kTiles) standard.push_back(tile.id);
  const IdList stored = post::ParseOrder(GetVariableAlloc(kLayoutOrderVariable).valueOr({}));
  return std::is_permutation(stored.begin(), stored.end(), standard.begin(), standard.end()) ? stored : standard;
}

class FrontPage {
 public:
  const IdList& order() const { return order_; }

  void Show() {
    const bool first = !page_;
    if (first) BuildFrontPageLayout();
    SetReturnPage(page_);
    ShowPageNode(page_);
    if (first) AssignItemIds(*bar_, order_);
  }

 private:
  void BuildFrontPageLayout() {
    bar_ = DragList(kTileBar, [this](IdList order) { order_ = std::move(order); });
    for (const uint16_t id : order_) {
      const Tile& tile = *std::ranges::find(kTiles, id, &Tile::id);
      const NodePtr button =
          Button(kTile | style::Picture(tile.picture, {.grayed = tile.picture}), tile.text, tile.onPress);
      bar_->AppendChildNode(tile.forAdministrator ? ForAdministrator(button) : button);
    }
    page_ = ScreenPage(kScreen, {},
                       {Label(kFrontTitle, str::kFrontPageTitle), bar_, Label(kFrontNotice, str::kFrontPageNotice)});
    KeepOverlayOff(page_);
  }

  IdList order_ = ReadTileOrder();
  NodePtr bar_;
  NodePtr page_;
};

}  // namespace

void ShowFrontPage() { PerRun<FrontPage>().Show(); }

Status SaveFrontPageLayout() {
  return SetVariable(kLayoutOrderVariable, efi::kVariableNvBsRt, ElementBytes(PerRun<FrontPage>().order()));
}

}  // namespace zorv::gui
