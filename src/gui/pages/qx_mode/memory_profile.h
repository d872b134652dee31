// The card of QxMode on which one of the memory modules' overclocking profiles is chosen.
#pragma once

#include "gui/pages/page_builder.h"
#include "uefi/board/memory_profile.h"

namespace zorv::gui {

class MemoryProfileCard {
 public:
  MemoryProfileCard();

  void AddTo(GuiNode& page);

  // Shows what the board has chosen.
  void RefreshMemoryProfile();
  // After the defaults were loaded.
  void ShowDisabled() { Show(disabledIndex()); }

 private:
  size_t disabledIndex() const { return options_.size() - 1; }
  void OnMemoryProfileChanged(size_t index);
  void Show(size_t index);
  Text ProfileName() const;

  efi::MemoryProfileProtocol* protocol_;
  // The profiles that exist, then "Disabled".
  std::vector<efi::StringId> options_;
  size_t current_ = 0;
  NodePtr choice_;
  NodePtr name_;
};

}  // namespace zorv::gui
