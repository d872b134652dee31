// Keeps what is reported through the status-code protocol. With ZORV_LOG set, debug texts are also printed.
#pragma once

#include <string>
#include <vector>

#include "uefi/status_code.h"

namespace zorv::sim {

class StatusLog {
 public:
  struct Code {
    uint32_t type;
    uint32_t value;
    bool operator==(const Code&) const = default;
  };

  StatusLog();

  const std::vector<Code>& codes() const { return codes_; }
  const std::string& text() const { return text_; }

  Status ReportStatusCode(uint32_t type, uint32_t value, uint32_t instance, const Guid* caller,
                          const efi::StatusCodeData* data);

 private:
  efi::StatusCodeProtocol protocol_;
  std::vector<Code> codes_;
  std::string text_;
};

}  // namespace zorv::sim
