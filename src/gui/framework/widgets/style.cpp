#include "gui/framework/widgets/style.h"

#include "base/assert.h"

namespace zorv::gui {

void Style::TooManyProperties() { ASSERT(false); }

const PropertyEntry* Style::Find(uint16_t tag) const {
  for (size_t i = 0; i < count_; ++i) {
    if (entries_[i].tag == tag) return &entries_[i];
  }
  return nullptr;
}

}  // namespace zorv::gui
