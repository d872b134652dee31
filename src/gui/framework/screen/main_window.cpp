#include "gui/framework/screen/main_window.h"

#include "artwork/pointer.h"
#include "base/singleton.h"
#include "gui/framework/input/focus_group.h"
#include "gui/framework/input/mouse_dispatcher.h"
#include "gui/framework/screen/frame_buffer.h"
#include "gui/framework/screen/window_manager.h"
#include "gui/framework/widgets/boxed_label_widget.h"

namespace zorv::gui {
namespace {

constexpr int kPointerSize = 32;

WidgetRef<CMainWindow>& CurrentWindow() { return Singleton<WidgetRef<CMainWindow>>(); }

}  // namespace

CMainWindow::CMainWindow(CView& root)
    : CWidget(root), hintBox_(Create<CBoxedLabelWidget>(root)), pointerIcon_(root.AddChild()) {
  view().SetSize(root.width(), root.height());
  pointerIcon_.SetPosition(root.width() / 2, root.height() / 2);
  pointerIcon_.SetSize(kPointerSize, kPointerSize);
  pointerIcon_.ShowBackgroundImage(art::kPointerArrow);
}

void CMainWindow::SetPointerShape(PointerShape shape) {
  if (std::exchange(pointerShape_, shape) != shape)
    pointerIcon_.SetBackgroundImage(shape == PointerShape::kHand ? art::kPointerHand : art::kPointerArrow);
}

Status OpenMainWindow() {
  CWindowManager& manager = GetWindowManager();
  TRY(manager.Open(GetFrameBuffer().width(), GetFrameBuffer().height()));
  CurrentWindow() = &Create<CMainWindow>(*manager.root());
  GetMouseDispatcher().SetModalRoot(&GetMainWindow().view());
  return Status::kSuccess;
}

void CloseMainWindow() {
  GetWindowManager().Close();
  GetFocusGroup().Clear();
}

CMainWindow& GetMainWindow() {
  ASSERT(CurrentWindow());
  return *CurrentWindow();
}

}  // namespace zorv::gui
