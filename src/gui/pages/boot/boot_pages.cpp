#include "gui/pages/boot/boot_pages.h"

#include "engine/hii/strings.h"
#include "engine/variables/cache.h"
#include "gui/framework/nodes/per_run.h"
#include "gui/pages/boot/boot_menu_popup.h"
#include "gui/pages/boot/boot_order_list.h"
#include "gui/pages/boot/front_page.h"
#include "gui/pages/dialogs/confirm_popup.h"
#include "post/boot/menu_entries.h"
#include "strings/boot_pages.h"
#include "strings/common.h"
#include "strings/qx_mode.h"
#include "themes/boot_pages.h"

namespace zorv::gui {
namespace {

using namespace themes::boot;

// Escape and the arrow button both ask before they leave.
class SubPage {
 public:
  void Build(efi::StringId title, const Nodes& content, Action onLeave) {
    const Action ask = [this, onLeave = std::move(onLeave)] {
      ShowConfirmPopup(str::kSaveAndExit, str::kSaveAndExitQuestion, onLeave, [this] { ShowPageNode(page_); });
    };
    page_ = ScreenPage(kScreen, {.onEscape = ask}, {Button(kLeaveButton, Text{}, ask), Label(kSubPageTitle, title)});
    for (const NodePtr& node : content) page_->AppendChildNode(node);
  }

  const NodePtr& page() const { return page_; }

 private:
  NodePtr page_;
};

class BootPriorityPage : SubPage {
 public:
  BootPriorityPage() {
    const auto hints = [] {
      return engine::EngineText(str::kDragTheItems) + u"\n" + engine::EngineText(str::kMoveWithKeys);
    };
    Build(str::kBootPageTitle, {Label(kListHeading, str::kBootOrderHeading), Label(kListHints, hints), list_.node()},
          [this] { SaveAndLeave(); });
  }

  void Show() {
    ShowPageNode(page());
    list_.Fill(post::BootOptions().StoredOrder());
    list_.node()->Focus();
  }

 private:
  void SaveAndLeave() {
    if (const auto order = list_.Rearrange(post::BootOptions().StoredOrder())) {
      if (IsError(SetVariable(post::kBootOrderVariable, efi::kVariableNvBsRt, ElementBytes(*order)))) {
        return ShowNotice(str::kError, str::kBootOrderNotSaved);
      }
      // Or the next save in setup would put the old order back.
      engine::ReloadEditVariable(engine::slot::kBootOrder);
    }
    ShowFrontPage();
  }

  BootOrderList list_{kPageList, kPageItem, BootOrderList::HiddenOptions::kListed};
};

class BootDevicePage : SubPage {
 public:
  void Show() {
    const NodePtr list = VerticalList(kPageList);
    for (size_t index = 0; const auto entry = post::FindBootMenuEntry(index); ++index) {
      const std::optional<Text> name = post::GetBootMenuEntryName(index);
      if (!name) continue;
      list->AppendChildNode(Button(kPageItem | BootDeviceIcon(*entry->option), *name,
                                   [index] { BootAndComeBack(index, post::EntryOrder::kList, ShowAgain); }));
    }
    Build(str::kBootDevicePageTitle, {list}, ShowFrontPage);
    ShowPageNode(page(), list);
  }

 private:
  // A device that fails to start leaves the owner on this page, with the device still chosen, to try another.
  static void ShowAgain();
};

void BootDevicePage::ShowAgain() {
  const BootDevicePage* shown = ExistingPerRun<BootDevicePage>();
  shown ? ShowPageNode(shown->page()) : ShowReturnPage();
}

}  // namespace

void ShowBootPriorityPage() { PerRun<BootPriorityPage>().Show(); }

void ShowBootDevicePage() { PerRun<BootDevicePage>().Show(); }

}  // namespace zorv::gui
