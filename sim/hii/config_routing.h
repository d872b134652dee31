// The HII Config Routing protocol. It shares no code with the engine, whose configuration strings it thereby checks.
#pragma once

#include "uefi/hii_config_routing.h"

namespace zorv::sim {

class ConfigRouting {
 public:
  void Install();

  using Self = efi::HiiConfigRoutingProtocol;
  Status ExtractConfig(Self*, const char16_t* request, const char16_t** progress, char16_t** results);
  Status RouteConfig(Self*, const char16_t* configuration, const char16_t** progress);
  Status BlockToConfig(Self*, const char16_t* request, const uint8_t* block, size_t blockSize, char16_t** configuration,
                       const char16_t** progress);
  Status ConfigToBlock(Self*, const char16_t* configuration, uint8_t* block, size_t* blockSize,
                       const char16_t** progress);

 private:
  efi::HiiConfigRoutingProtocol protocol_{};
};

}  // namespace zorv::sim
