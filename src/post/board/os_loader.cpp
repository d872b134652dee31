#include "post/board/os_loader.h"

#include "base/event.h"
#include "base/file.h"
#include "base/protocols.h"
#include "post/launch/images.h"
#include "post/launch/launch.h"
#include "uefi/block_io.h"
#include "uefi/board/boot_peers.h"

namespace zorv::post {
namespace {

Status StartFromFixedDisk(Handle volume, TextView path) {
  const auto* blocks = HandleProtocol<efi::BlockIoProtocol>(volume);
  if (!blocks || blocks->media->removableMedia) return Status::kUnsupported;
  TRY(File::Open(volume, path));
  const Handle image = TRY(LoadBootImage(EfiFileDevicePath(volume, path)));
  EfiLibNamedEventSignal(kBeforeBootEvent);
  return Boot().StartImage(image, nullptr, nullptr);
}

}  // namespace

Status BootOsLoaderDirectly() {
  const auto* board = LocateProtocol<efi::OsLoaderPolicyProtocol>();
  if (!board) return Status::kNotFound;
  efi::OsLoaderPolicy policy{};
  TRY(board->GetPolicy(&policy));
  if (policy.mode != efi::OsLoaderPolicy::kDirectBoot || !board->AppliesToThisBoot()) return Status::kSuccess;

  const Text directory = TextFromBytes(BytesOf(policy).subspan(offsetof(efi::OsLoaderPolicy, directory)));
  const Text path = u"EFI\\" + directory + u"\\Boot\\bootmgfw.efi";
  for (const Handle volume : LocateHandles<efi::SimpleFileSystemProtocol>())
    IgnoreError(StartFromFixedDisk(volume, path));
  return Status::kSuccess;
}

}  // namespace zorv::post
