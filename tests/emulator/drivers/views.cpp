// Runs the application's loop over two overlapping boxes that log their clicks. The upper one opens the on-screen
// keyboard, and what that types is logged too.
#include "gui/framework/application.h"
#include "gui/framework/images/image_cache.h"
#include "gui/framework/overlay/overlay.h"
#include "gui/framework/screen/frame_buffer.h"
#include "gui/framework/screen/main_window.h"
#include "gui/framework/screen/window_manager.h"
#include "tests/emulator/drivers/support/screen_mode.h"
#include "tests/emulator/drivers/support/test_driver.h"
#include "uefi/graphics_output.h"

namespace zorv::test {
namespace {

class Box : public gui::CWidget {
 public:
  Box(gui::CView& parent, const gui::Rect& area, gui::Color color) : CWidget(parent) {
    view().SetPosition(area.left, area.top);
    view().SetSize(area.width(), area.height());
    view().SetBackgroundColor(color);
    view().SetPointerTarget(true);
  }

  void OnClick(const gui::PointerEvent& event) override {
    if (!view().nextSibling()) gui::ShowOverlayForEditBox(efi::OverlayInputMode::kText);
    DebugPrint("click on %x at %d,%d\n", view().backgroundColor() & 0xFFFFFF, event.x, event.y);
  }

  bool OnKey(gui::ControlAction) override {
    DebugPrint("typed %c\n", gui::GetApplication().key().character);
    return true;
  }
};

}  // namespace

Status RunTestDriver() {
  TRY(SetFirstWideMode());
  gui::GetFrameBuffer().Attach(*LocateProtocol<efi::GraphicsOutputProtocol>());
  gui::GetApplication().AttachPointer(*LocateProtocol<efi::PointerProtocol>());
  const gui::LoadedImagePackage images{gui::kSetupImagePackage};
  TRY(gui::OpenMainWindow());

  gui::CView& page = gui::Create<Box>(gui::GetMainWindow().view(), gui::GetWindowManager().screen(), 0xFF101010).view();
  gui::Create<Box>(page, gui::Rect::At(100, 100, 200, 200), 0xFF800000);
  gui::Create<Box>(page, gui::Rect::At(200, 200, 200, 200), 0xFF700070);
  gui::GetWindowManager().SetCurrentPage(&page);
  DebugPrint("views are up\n");
  gui::GetApplication().Run();
  return Status::kSuccess;
}

}  // namespace zorv::test
