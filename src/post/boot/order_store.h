// Carries the boot, driver and legacy orders between their variables and their edit copies, on behalf of the engine.
#pragma once

#include "engine/peers.h"

namespace zorv::post {

class OrderStore : public engine::BootOrders {
 public:
  void MarkDisabledEntries(engine::VariableIndex order, MutableByteSpan value) override;
  Result<Buffer> ReorderOnChange(engine::VariableIndex order, size_t offset, uint16_t entry) override;
  Status Save(engine::VariableIndex order) override;
  void RestoreDeletedOptions() override;
  Result<Buffer> OrderDefaultLegacyDevOrder(ByteSpan defaults) override;
  Status SortLegacyDevOrderByBootOrder(ByteSpan defaults, Buffer& sorted) override;
  std::optional<uint16_t> CurrentLegacyDeviceCount() override;
  std::vector<engine::Option> DeletableOptions(const engine::ControlRecord& question) override;
};

}  // namespace zorv::post
