#include "board/drivers/network/ip4_config.h"

#include "base/protocols.h"
#include "uefi/net/ip4.h"

namespace zorv::board {
namespace {

using efi::Ip4ConfigProtocol;

Status EFIAPI Start(Ip4ConfigProtocol*, efi::EventHandle, efi::EventHandle) { return Status::kUnsupported; }
Status EFIAPI Stop(Ip4ConfigProtocol*) { return Status::kNotStarted; }
Status EFIAPI GetData(Ip4ConfigProtocol*, size_t*, void*) { return Status::kNotStarted; }

}  // namespace

Status StartIp4Config() {
  static Ip4ConfigProtocol protocol{Start, Stop, GetData};
  for (const Handle adapter : LocateHandles(efi::Ip4Protocol::kServiceGuid)) {
    if (!HandleProtocol<Ip4ConfigProtocol>(adapter)) TRY(InstallProtocol(protocol, adapter));
  }
  return Status::kSuccess;
}

}  // namespace zorv::board
