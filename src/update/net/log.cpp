#include "update/net/log.h"

namespace zorv::net {

Status Logged(Status status, std::string_view failureFormat) {
  if (IsError(status)) DebugPrint(failureFormat, status);
  return status;
}

void LogAddress(std::string_view format, const efi::Ip4Address& address) {
  DebugPrint(format, address[0], address[1], address[2], address[3]);
}

void LogBytes(std::string_view label, ByteSpan bytes) {
  Text digits;
  for (const uint8_t byte : bytes) digits += Format(u"%x ", byte);
  DebugPrint("%a%s\n", label, digits);
}

}  // namespace zorv::net
