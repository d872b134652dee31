// What the text-mode setup gets from POST: the actions of special controls, the orders and the drive passwords.
#pragma once

#include <functional>

#include "textui/setup/setup_host.h"

namespace zorv::post {

class TextSetupHost final : public textui::SetupHost {
 public:
  // The menu actions ("Save Changes" and the like) belong to whoever starts the text-mode setup.
  explicit TextSetupHost(std::function<void(uint16_t id)> runMenuAction) : runMenuAction_{std::move(runMenuAction)} {}

  std::optional<std::vector<engine::PageNumber>> PromotedPages() override;
  bool RunSpecialControlAction(engine::ControlRecord& control) override;

  uint16_t DisabledMarker(engine::VariableIndex order) override;
  std::optional<uint16_t> GetNeighbourLegacyOrderEntry(size_t offset, bool previous) override;

  bool HasHddPassword(const engine::ControlRecord& question) override;
  Status VerifyHddPassword(const engine::ControlRecord& question, TextView password) override;
  Status SetHddPassword(const engine::ControlRecord& question, TextView password) override;
  void RefreshHddSecurityVariable() override;

 private:
  std::function<void(uint16_t id)> runMenuAction_;
};

}  // namespace zorv::post
