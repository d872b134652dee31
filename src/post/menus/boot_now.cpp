#include "post/menus/boot_now.h"

#include "base/protocols.h"
#include "base/singleton.h"
#include "engine/hooks.h"
#include "engine/state.h"
#include "engine/variables/cache.h"
#include "post/boot/boot_options.h"
#include "post/boot/interned_text.h"
#include "post/boot/menu_entries.h"
#include "post/flow/setup_entry.h"
#include "post/launch/launch.h"
#include "post/post_state.h"
#include "strings/post.h"
#include "textui/screen.h"
#include "textui/text_layout.h"

namespace zorv::post {
namespace {

std::vector<efi::PopupMenuItem> BootMenuItems() {
  std::vector<efi::PopupMenuItem> items(CountBootMenuEntries());
  for (size_t entry = 0; entry < items.size(); ++entry) {
    const std::optional<Text> name = GetBootMenuEntryName(entry);
    const bool offered = name && !IsBootMenuEntryDisabled(entry);
    items[entry].text = offered ? InternText(engine::State().hiiHandle, *name, entry) : efi::kMenuHiddenEntry;
  }
  items.emplace_back().text = str::kEnterSetup;
  return items;
}

}  // namespace

BootNow& BootNowList() { return Singleton<BootNow>(); }

Status BuildBootNowList() {
  constexpr uint16_t kAssumedCount = 2;
  SignalSetupEntered();
  PublishCount(kBootNowCountVariable, CountBootMenuEntries());
  // Within setup the cache holds the user's edits, which a look at the boot menu must not cost.
  if (engine::EditCache().empty() || engine::State().postStatus != engine::PostStatus::kGraphicalSetup) {
    TRY(engine::LoadVariableCache());
  }
  textui::SetScreenSize(textui::kWantedColumns, textui::kWantedRows);

  std::vector<Text>& names = BootNowList().names;
  names.resize(GetVariableAs<uint16_t>(kBootNowCountVariable).valueOr(kAssumedCount));
  for (size_t entry = 0; entry < names.size(); ++entry) names[entry] = GetBootMenuEntryName(entry).value_or(u"");
  return Status::kSuccess;
}

Status AskForBootDevice(decltype(efi::PostScreenProtocol::DisplayPopupMenu) popupMenu) {
  std::vector<efi::PopupMenuItem> items = BootMenuItems();
  BootNowList().chosen.reset();
  uint16_t selection = 0;
  const Status status = popupMenu(engine::State().hiiHandle, str::kSelectBootDevice, str::kBootMenuHelp, items.data(),
                                  static_cast<uint16_t>(items.size()), &selection);
  // The text menu and the graphical one differ in how they report Escape.
  if (status == Status::kAborted || status == Status::kUnsupported) engine::Hooks().proceedToBoot();
  TRY(status);
  if (selection == items.size() - 1) {
    engine::State().enterSetupRequested = true;
  } else {
    BootNowList().chosen = selection;
  }
  return status;
}

void BootFromBbsMenu() {
  if (engine::State().enterSetupRequested) return;
  const std::optional<uint16_t> chosen = BootNowList().chosen;
  if (chosen) IgnoreError(BootMenuEntry(*chosen));
  for (size_t entry = 0; entry < BootNowList().names.size(); ++entry) {
    if (entry != chosen && !IsBootMenuEntryDisabled(entry)) IgnoreError(BootMenuEntry(entry));
  }
}

Status ShowPostBootMenu() {
  const auto* screen = LocateProtocol<efi::PostScreenProtocol>();
  if (!screen) return Status::kNotFound;
  textui::ClearScreen();
  textui::ApplyTextLayout();
  const Status status = AskForBootDevice(screen->DisplayPopupMenu);
  ClearBootRequest();
  return status;
}

}  // namespace zorv::post
