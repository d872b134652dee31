// Loader.efi, which the emulator's stock firmware starts ahead of its own boot manager. It stands in for a real
// board's early firmware: it starts the drivers in the flash image and runs their boot flow, and never returns.
#include "base/byte_reader.h"
#include "base/cpu.h"
#include "base/debug.h"
#include "base/image_main.h"
#include "base/memory.h"
#include "base/protocols.h"
#include "board/drivers/flash/image_copies.h"
#include "board/drivers/flash/image_label.h"
#include "board/emulator/boot_flow_protocol.h"
#include "board/emulator/loader/crash_report.h"
#include "board/emulator/loader/debug_log.h"
#include "board/emulator/loader/flash_device.h"
#include "uefi/dxe_services.h"
#include "uefi/text_output.h"

namespace zorv {
namespace {

using board::ImageLabel;

constexpr size_t kVolumeLengthOffset = 32;

// The firmware runs from memory, so that an update can rewrite the chip under it.
Result<Buffer> CopyMainVolume(const board::FlashChipProtocol& chip) {
  const board::BootableCopy running = TRY(board::ImageCopies{chip}.FindBootable());
  const ImageLabel& label = running.label;
  if (!running.chosen) DebugPrint("loader: the chosen copy of the firmware is damaged\n");
  DebugPrint("loader: %a, version %a%a, %a copy\n", label.model, label.versionMajor, label.versionMinor,
             running.copy == board::ImageCopy::kFirst ? "first" : "second");
  const ByteSpan volumes = running.image.subspan(ImageLabel::kVolumesOffset);
  return Buffer::CopyOf(TRY(ByteReader{volumes}.Bytes(TRY(ReadAt<uint64_t>(volumes, kVolumeLengthOffset)))));
}

Status RunFirmware() {
  TRY(Boot().SetWatchdogTimer(0, 0, 0, nullptr));
  TRY(board::LogStatusCodes());
  TRY(board::ReportCrashes());

  Buffer volume = TRY(CopyMainVolume(*TRY(board::InstallFlashChip())));
  auto& dxe = *static_cast<efi::DxeServices*>(GetConfigurationTable(efi::DxeServices::kGuid));
  Handle handle = nullptr;
  const size_t size = volume.size();
  TRY(dxe.ProcessFirmwareVolume(volume.Release(), size, &handle));
  TRY(dxe.Dispatch());

  auto* bootFlow = LocateProtocol<board::BootFlowProtocol>();
  return bootFlow ? bootFlow->Run() : Status::kNotFound;
}

}  // namespace

Status ImageMain() {
  const Status status = RunFirmware();
  DebugPrint("loader: the board stopped: %r\n", status);
  const Text message = Format(u"The board stopped: %r\r\n", status);
  IgnoreError(System().conOut->OutputString(System().conOut, message.c_str()));
  cpu::Halt();
}

}  // namespace zorv
