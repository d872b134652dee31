#include "gui/pages/questions/item_prompts.h"

#include "base/byte_reader.h"
#include "engine/forms/database.h"
#include "engine/forms/form_sets.h"
#include "engine/state.h"
#include "engine/variables/stores.h"
#include "post/boot/menu_entries.h"
#include "post/boot/order_editing.h"
#include "post/health/driver_health.h"
#include "post/security/drive_page.h"
#include "strings/advanced_mode.h"
#include "uefi/hii_packages.h"

namespace zorv::gui {
namespace {

using engine::ControlPtr, engine::SpecialKind;

// An entry of the handle list variable, which follows its 16-bit count.
struct [[gnu::packed]] HandleListEntry {
  uint64_t handle;
  efi::StringId prompt;
  efi::StringId help;
};
static_assert(sizeof(HandleListEntry) == 12);

std::optional<Statement> Named(const ControlPtr& item, std::optional<Text> name) {
  if (!name) return std::nullopt;
  return Statement{item, std::move(*name)};
}

Status TakeFromHandleList(engine::ControlRecord& item, size_t index) {
  const Buffer list = TRY(engine::ReadEngineVariable(engine::slot::kHandleList));
  ByteReader in{list};
  if (index >= TRY(in.U16())) return Status::kNotFound;
  TRY(in.Skip(index * sizeof(HandleListEntry)));
  const auto entry = TRY(in.Read<HandleListEntry>());
  item.handle = reinterpret_cast<efi::HiiHandle>(entry.handle);
  item.prompt = entry.prompt;
  item.help = entry.help;
  return Status::kSuccess;
}

efi::StringId PrioritiesTitle(const post::BootOptionRecord& group) {
  using enum efi::BbsDeviceType;
  switch (group.legacyType().value_or(efi::BbsDeviceType{})) {
    case kFloppy:
      return str::kFloppyPriorities;
    case kHardDisk:
      return group.description == u"USB" ? str::kUsbPriorities : str::kHardDrivePriorities;
    case kCdRom:
      return str::kCdRomPriorities;
    case kPcmcia:
      return str::kPcmciaPriorities;
    case kUsb:
      return str::kUsbPriorities;
    case kNetwork:
      return str::kNetworkPriorities;
    case kBev:
      return str::kBevPriorities;
    default:
      return str::kUnknownPriorities;
  }
}

efi::StringId FormSetHelp(efi::HiiHandle handle) {
  const engine::FormPackage package = engine::ExportFormPackage(handle);
  return package ? engine::Opcode{Clip(package->span(), sizeof(efi::HiiPackageHeader))}.U16(engine::field::kFormSetHelp)
                 : 0;
}

// Makes the item a reference to another driver's form set.
Status LeadToDynamicPage(engine::ControlRecord& item, size_t index) {
  efi::HiiHandle previous = nullptr;
  for (const engine::PagePtr& page : engine::Database().pages) {
    if (!page->dynamic || !page->present()) continue;
    // The list counts form sets, and one may have several forms that nothing refers to.
    if (std::exchange(previous, page->handle) == page->handle || index-- != 0) continue;
    engine::State().dynamicParentPage = page->parent = item.page;
    item.destination = page->number;
    // From here on the item is the other driver's, whose strings it shows and who knows nothing of its question id.
    item.handle = page->handle;
    item.prompt = page->title;
    item.help = FormSetHelp(page->handle);
    item.interactive = false;
    return Status::kSuccess;
  }
  return Status::kNotFound;
}

}  // namespace

std::optional<Statement> FillSpecialControlPrompt(const ControlPtr& item, SpecialKind kind) {
  if (!item->isSubmenu()) return StatementOf(item);
  const uint16_t index = item->item->index;
  switch (kind) {
    case SpecialKind::kBootOption:
      return Named(item, post::GetBootMenuEntryName(index));
    case SpecialKind::kDriverHealth:
      return Named(item, post::GetDriverHealthDriverText(index));
    case SpecialKind::kDriverHealthController:
      return Named(item, post::GetDriverHealthControllerText(index));
    case SpecialKind::kHddSecurity:
      return Statement{item, post::SelectHddSecurityDevice(index)};
    case SpecialKind::kLegacyGroup:
      if (const auto* group = post::FindLegacyBootOption(index)) return Statement{item, PrioritiesTitle(*group)};
      return std::nullopt;
    case SpecialKind::kHandleList:
      IgnoreError(TakeFromHandleList(*item, index));
      return StatementOf(item);
    case SpecialKind::kDynamicPage:
      if (IsError(LeadToDynamicPage(*item, index))) return std::nullopt;
      return StatementOf(item);
    default:
      return StatementOf(item);
  }
}

}  // namespace zorv::gui
