// Loader.efi, which the emulator's stock firmware starts ahead of its own boot manager. It stands in for a real
// board's early firmware: like a boot block, it starts only a copy of the firmware that the board's key signed, however
// that came onto the chip. It starts the drivers in that flash image and runs their boot flow, and never returns.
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

const char* NameOf(board::ImageCopy copy) { return copy == board::ImageCopy::kFirst ? "first" : "second"; }

// The firmware runs from memory, so that an update can rewrite the chip under it.
Result<Buffer> CopyMainVolume(const board::FlashChipProtocol& chip) {
  const Result<board::BootableCopy> bootable = board::ImageCopies{chip}.FindBootable();
  if (!bootable) {
    constexpr const char* kNoFirmware =
        "No copy of the firmware on the flash chip is whole and signed with the board's key.";
    DebugPrint("loader: %a\n", kNoFirmware);
    IgnoreError(System().conOut->OutputString(System().conOut, Format(u"%a\r\n", kNoFirmware).c_str()));
    return bootable.status();
  }
  const board::BootableCopy& running = *bootable;
  board::NoteStartingCopy(running);
  const ImageLabel& label = running.label;
  if (!running.chosen) {
    DebugPrint("loader: passed over the %a copy of the firmware: %r\n", NameOf(OtherCopy(running.copy)),
               running.passedOver);
  }
  DebugPrint("loader: %a, version %a%a, %a copy\n", label.model, label.versionMajor, label.versionMinor,
             NameOf(running.copy));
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
