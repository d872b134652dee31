#include "driver/graphical_front_end.h"

#include "gui/framework/nodes/per_run.h"
#include "gui/pages/advanced/advanced_mode.h"
#include "gui/pages/exit_actions.h"

namespace zorv::driver {
namespace {

gui::AdvancedMode* Pages() { return gui::ExistingPerRun<gui::AdvancedMode>(); }

}  // namespace

void GraphicalFrontEnd::ConfirmResetWithoutSaving() {
  if (Pages()) gui::ConfirmResetWithoutSaving();
}

void GraphicalFrontEnd::ConfirmSaveAndExit() {
  if (Pages()) gui::ConfirmSaveAndExit();
}

void GraphicalFrontEnd::ConfirmExitWithoutSaving() {
  if (Pages()) gui::ConfirmExitWithoutSaving();
}

void GraphicalFrontEnd::GoToParentPage() {
  if (Pages() && !Pages()->GoUp()) gui::ConfirmQuitToFrontPage();
}

void GraphicalFrontEnd::RebindNodesToPages() {
  if (Pages()) Pages()->MarkStale();
}

void GraphicalFrontEnd::ShowPageAgain(std::optional<engine::PageNumber> page) {
  if (Pages() && page) Pages()->ShowAdvancedModeTab(*page);
  RebindNodesToPages();
}

}  // namespace zorv::driver
