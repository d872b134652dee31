#include "gui/pages/boot/boot_order_list.h"

#include <algorithm>

#include "gui/controls/containers/drag_list_container.h"
#include "gui/pages/access.h"
#include "themes/boot_pages.h"

namespace zorv::gui {
namespace {

Text NameOf(uint16_t number) {
  const post::BootOptionRecord* option = post::FindBootOption(number);
  return option ? post::GetBootOptionName(*option) : Text{};
}

}  // namespace

NodePtr DragList(const Style& style, std::function<void(IdList)> onReorder, const Nodes& items) {
  const auto onEvent = [onReorder = std::move(onReorder)](ControlEvent& event) {
    if (const auto* order = std::get_if<std::span<const uint16_t>>(&event.value)) {
      onReorder({order->begin(), order->end()});
    }
  };
  return Node(ControlTypeCode::kDragList, style, Bind({.onEvent = onEvent}), items);
}

void AssignItemIds(GuiNode& list, const IdList& ids) {
  list.ApplyNodeUpdates();
  if (auto* control = list.widgetAs<CDragListContainer>()) {
    control->AssignIds(ids);
    control->Relayout();
  }
}

const Style& BootDeviceIcon(const post::BootOptionRecord& option) {
  using namespace themes::boot;
  using enum efi::BbsDeviceType;
  if (const auto type = option.legacyType()) {
    return *type == kFloppy ? kFloppyIcon : *type == kCdRom ? kDiscIcon : *type == kUsb ? kStickIcon : kDiskIcon;
  }
  // A disc's path leads to its media node over the controller and the drive.
  return option.path.Find(efi::NodeKind::kCdRom) ? kDiscIcon : kDiskIcon;
}

BootOrderList::BootOrderList(const Style& style, const Style& itemStyle, HiddenOptions hidden)
    : itemStyle_(itemStyle),
      hidden_(hidden),
      list_(DragList(style, [this](IdList order) { listed_ = std::move(order); })) {}

void BootOrderList::Fill(const post::Order& order) {
  listed_.clear();
  list_->ReplaceChildren({});
  for (const uint16_t number : order) {
    const post::BootOptionRecord* option = post::FindBootOption(number);
    if (!option || (option->hidden() && hidden_ == HiddenOptions::kLeftOut)) continue;
    listed_.push_back(number);
    const auto name = [number] { return NameOf(number); };
    list_->AppendChildNode(ForAdministrator(Button(itemStyle_ | BootDeviceIcon(*option), name, {})));
  }
  AssignItemIds(*list_, listed_);
}

std::optional<post::Order> BootOrderList::Rearrange(const post::Order& order) const {
  post::Order arranged = order;
  auto next = listed_.begin();
  for (uint16_t& entry : arranged) {
    if (next != listed_.end() && post::Contains(listed_, entry)) entry = *next++;
  }
  if (arranged == order || !std::is_permutation(order.begin(), order.end(), arranged.begin())) return std::nullopt;
  return arranged;
}

}  // namespace zorv::gui
