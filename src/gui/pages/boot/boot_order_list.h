// The boot options of an order as a list that the user rearranges. Entries that it leaves out keep their places.
#pragma once

#include <optional>

#include "gui/pages/page_builder.h"
#include "post/boot/boot_options.h"

namespace zorv::gui {

// `onReorder` gets the items' ids in their new order after every move.
NodePtr DragList(const Style& style, std::function<void(IdList)> onReorder, const Nodes& items = {});
// Names the items of a drag list, first to last. The list's page must have its controls.
void AssignItemIds(GuiNode& list, const IdList& ids);

class BootOrderList {
 public:
  enum class HiddenOptions { kListed, kLeftOut };

  BootOrderList(const Style& style, const Style& itemStyle, HiddenOptions hidden);

  const NodePtr& node() const { return list_; }

  // Lists the entries that name an option. The page must be in front.
  void Fill(const post::Order& order);

  // `order` with the listed entries as the user has arranged them. Nothing when that is no change, or when `order` no
  // longer holds the entries that were listed.
  std::optional<post::Order> Rearrange(const post::Order& order) const;

 private:
  Style itemStyle_;
  HiddenOptions hidden_;
  IdList listed_;
  NodePtr list_;
};

// The icon for the option's kind of device.
const Style& BootDeviceIcon(const post::BootOptionRecord& option);

}  // namespace zorv::gui
