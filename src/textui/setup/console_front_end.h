// What the engine asks of the text console: its confirmations, and the text-mode setup when one is running.
#pragma once

#include "engine/peers.h"

namespace zorv::textui {

class ConsoleFrontEnd : public engine::TextFrontEnd {
 public:
  bool Confirm(const engine::Confirmation& confirmation) override;
  bool HasApplication() const override;
  void EndApplication(bool nested) override;
};

}  // namespace zorv::textui
