#include "gui/framework/nodes/per_run.h"

#include <vector>

#include "base/singleton.h"

namespace zorv::gui {
namespace {

auto& Releases() { return Singleton<std::vector<std::function<void()>>>(); }

}  // namespace

void AtEndOfRun(std::function<void()> release) { Releases().push_back(std::move(release)); }

void EndRun() {
  while (!Releases().empty()) {
    const std::function<void()> release = std::move(Releases().back());
    Releases().pop_back();
    release();
  }
}

}  // namespace zorv::gui
