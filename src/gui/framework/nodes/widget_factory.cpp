#include "gui/framework/nodes/widget_factory.h"

#include <vector>

#include "base/singleton.h"

namespace zorv::gui {
namespace {

struct Entry {
  ControlTypeCode code;
  ControlConstructor construct;
};

std::vector<Entry>& Table() { return Singleton<std::vector<Entry>>(); }

}  // namespace

void RegisterControl(ControlTypeCode code, ControlConstructor constructor) {
  std::erase_if(Table(), [code](const Entry& entry) { return entry.code == code; });
  Table().push_back({code, constructor});
}

CControl* WidgetFactory(ControlTypeCode code, CView& parent) {
  for (const Entry& entry : Table()) {
    if (entry.code == code) return &entry.construct(parent);
  }
  return nullptr;
}

}  // namespace zorv::gui
