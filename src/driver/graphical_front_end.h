// Hands what the engine asks of its front end to the pages. Outside Advanced Mode there is nobody to ask.
#pragma once

#include "engine/peers.h"

namespace zorv::driver {

class GraphicalFrontEnd : public engine::FrontEnd {
 public:
  void ConfirmResetWithoutSaving() override;
  void ConfirmSaveAndExit() override;
  void ConfirmExitWithoutSaving() override;
  void GoToParentPage() override;

  void HideTabPage(const engine::PageRecord&) override { RebindNodesToPages(); }
  void BuildTabPage(engine::PageNumber) override { RebindNodesToPages(); }
  void RequestRepaint() override { RebindNodesToPages(); }
  void RebindNodesToPages() override;
  void ShowPageAgain(std::optional<engine::PageNumber> page) override;
};

}  // namespace zorv::driver
