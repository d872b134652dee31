#include "textui/text_layout.h"

#include "base/singleton.h"
#include "textui/screen.h"

namespace zorv::textui {
namespace {

constexpr TextLayout kWideLayout{.wide = true, .valueOffset = 37};

}  // namespace

const TextLayout& CurrentTextLayout() { return Singleton<TextLayout>(); }

void ApplyTextLayout() {
  IgnoreError(SelectTextMode());
  Singleton<TextLayout>() = ScreenColumns() == kWantedColumns ? kWideLayout : TextLayout{};
}

}  // namespace zorv::textui
