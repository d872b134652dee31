#include "gui/pages/screen_loan.h"

#include "gui/framework/application.h"
#include "gui/framework/nodes/per_run.h"
#include "gui/framework/screen/frame_buffer.h"
#include "gui/framework/time/tick_service.h"
#include "post/screen/graphics.h"

namespace zorv::gui {
namespace {

struct ScreenLoan {
  bool lent = false;
};

void LendScreen() {
  GetFrameBuffer().SaveScreen();
  if (PointerDevice* pointer = GetApplication().pointerDevice()) pointer->Suspend();
  PerRun<ScreenLoan>().lent = true;
}

void TakeScreenBack() {
  PerRun<ScreenLoan>().lent = false;
  if (PointerDevice* pointer = GetApplication().pointerDevice()) pointer->Resume();
  CFrameBuffer& screen = GetFrameBuffer();
  post::SetClosestGraphicsMode({screen.width(), screen.height()});
  screen.RestoreScreen();
  // Making up for an hour in the shell would read every sensor thousands of times.
  GetTickService().Restart();
}

}  // namespace

Status BootFromSetup(const std::function<Status()>& boot) {
  LendScreen();
  const Status status = boot();
  TakeScreenBack();
  return status;
}

Status ReturnToSetup(const std::function<Status()>& run) {
  if (!PerRun<ScreenLoan>().lent) return run();
  TakeScreenBack();
  const Status status = run();
  LendScreen();
  GetFrameBuffer().ClearScreen();
  return status;
}

}  // namespace zorv::gui
