#include "board/emulator/loader_volume.h"

#include "base/protocols.h"
#include "uefi/block_io.h"
#include "uefi/simple_file_system.h"

namespace zorv::board {

Status RemoveLoaderVolume() {
  for (const Handle handle : LocateHandles<efi::SimpleFileSystemProtocol>()) {
    if (HandleProtocol<efi::BlockIoProtocol>(handle)) continue;
    TRY(UninstallProtocol(*HandleProtocol<efi::SimpleFileSystemProtocol>(handle), handle));
  }
  return Status::kSuccess;
}

}  // namespace zorv::board
