// A program on a stick that has the board's flash protocols at hand, as anything that a stick boots does. It starts the
// flash driver "Flash.efi" from its stick beside the board's, when there is one, as a program could take one from any
// update file. Then it hands each update file in its stick's root folder to every FlashProtocol there is, Check and
// then Flash, with every flag that setup may set, and says how each went. From the first progress report of each write
// it calls the same driver again, as a callback may.
// With a file "Pretend.txt" on the stick, it first makes the chip tell every driver that it still takes older images.
// With a file "chip.rom", a flash image, it first writes that through the chip's own WriteBlock into the copy that does
// not start, and then a record that names that copy, as a program may that has no use for the flash driver.
// It does nothing unless the variable "FlashTool" is set, and clears it first, so that it runs once. When the variable
// holds a count of blocks, the machine stops after that many have been written, for the test to cut the power there.
#include <algorithm>
#include <array>
#include <utility>

#include "base/cpu.h"
#include "base/debug.h"
#include "base/file.h"
#include "base/firmware.h"
#include "base/image_main.h"
#include "base/memory.h"
#include "base/protocols.h"
#include "base/variables.h"
#include "board/drivers/flash/flash_chip.h"
#include "board/drivers/flash/image_copies.h"
#include "uefi/board/flash.h"
#include "uefi/loaded_image.h"

namespace zorv {
namespace {

constexpr VariableName kOrder{u"FlashTool", "5D3A7E19-2C84-4B6F-9E01-A8C4F26B7D35"_guid};
constexpr uint32_t kNoCut = 0xFFFFFFFF;
// Tried in this order, so that an update comes after what is refused.
constexpr std::array kFiles = {u"unsigned.CAP", u"other.CAP", u"older.CAP", u"update.CAP"};
constexpr uint32_t kAllFlags = efi::kFlashFlags | efi::kFlashOlderConfirmed;

uint32_t blocksLeft = kNoCut;
uint32_t blocksWritten = 0;
decltype(board::FlashChipProtocol::WriteBlock) writeBlock;

[[noreturn]] void CutPower() {
  DebugPrint("flash tool: power cut after %d blocks\n", blocksWritten);
  cpu::Halt();
}

Status EFIAPI CountedWriteBlock(board::FlashChipProtocol* self, size_t block, const uint8_t* data) {
  if (blocksLeft == 0) CutPower();
  if (blocksLeft != kNoCut) --blocksLeft;
  ++blocksWritten;
  return writeBlock(self, block, data);
}

// The write that is under way, for its progress callback to call its driver again.
struct Write {
  efi::FlashProtocol* flash;
  const void* file;
  bool nested;
} write;

void EFIAPI CallAgain() {
  if (std::exchange(write.nested, true)) return;
  *write.flash->info->flags = kAllFlags;
  const uint32_t checked = write.flash->Check(write.file, nullptr, efi::kFlashOptions);
  *write.flash->info->flags = kAllFlags;
  const uint32_t flashed = write.flash->Flash(write.file, nullptr, efi::kFlashOptions);
  DebugPrint("flash tool: nested check %d, flash %d\n", checked, flashed);
}

void HandToEveryDriver(const char16_t* name, ByteSpan file) {
  size_t number = 0;
  for (const Handle handle : LocateHandles<efi::FlashProtocol>()) {
    auto* flash = HandleProtocol<efi::FlashProtocol>(handle);
    *flash->info->flags = kAllFlags;
    const uint32_t checked = flash->Check(file.data(), nullptr, efi::kFlashOptions);
    *flash->info->flags = kAllFlags;
    write = {flash, file.data(), false};
    const uint32_t flashed = flash->Flash(file.data(), CallAgain, efi::kFlashOptions);
    DebugPrint("flash tool: %s to driver %d: check %d, flash %d, %a\n", name, number++, checked, flashed,
               flashed ? flash->info->errorText : "written");
  }
}

// Past the flash driver: the image block by block, then the record, each as the chip takes it.
void WriteToChip(board::FlashChipProtocol& chip, ByteSpan image) {
  constexpr size_t kBlockSize = board::FlashChipProtocol::kBlockSize;
  const board::ImageCopies copies{chip};
  const Result<board::BootableCopy> running = copies.FindBootable();
  const board::ImageCopy target = running ? board::OtherCopy(running->copy) : board::ImageCopy::kFirst;
  Status written = Status::kSuccess;
  for (size_t offset = 0; offset < image.size() && !IsError(written); offset += kBlockSize) {
    std::array<uint8_t, kBlockSize> block;
    std::fill(std::ranges::copy(Clip(image, offset, kBlockSize), block.begin()).out, block.end(), 0xFF);
    written = chip.WriteBlock(&chip, copies.FirstBlock(target) + offset / kBlockSize, block.data());
  }
  const board::RecordBlock record = copies.RecordChoosing(target);
  const Status chosen = chip.WriteBlock(&chip, record.block, record.data.data());
  DebugPrint("flash tool: chip.rom to the %a copy: %r, record: %r\n",
             target == board::ImageCopy::kFirst ? "first" : "second", written, chosen);
}

efi::Boolean EFIAPI TakesAnything(const board::FlashChipProtocol*) { return true; }

Status StartDriverFromStick(Handle stick) {
  Result<File> file = File::Open(stick, u"Flash.efi");
  if (!file) return Status::kSuccess;
  Buffer code = TRY(file->ReadAll());
  Handle image = nullptr;
  TRY(Boot().LoadImage(false, ImageHandle(), nullptr, code.data(), code.size(), &image));
  size_t exitDataSize = 0;
  return Boot().StartImage(image, &exitDataSize, nullptr);
}

Status Run() {
  const uint32_t cut = TRY(GetVariableAs<uint32_t>(kOrder));
  TRY(DeleteVariable(kOrder));
  auto* chip = LocateProtocol<board::FlashChipProtocol>();
  if (chip) writeBlock = std::exchange(chip->WriteBlock, CountedWriteBlock);
  blocksLeft = cut;

  const Handle stick = HandleProtocol<efi::LoadedImageProtocol>(ImageHandle())->device;
  if (chip && File::Open(stick, u"Pretend.txt")) chip->TakesOlderImages = TakesAnything;
  if (Result<File> image = File::Open(stick, u"chip.rom"); chip && image) WriteToChip(*chip, TRY(image->ReadAll()));
  TRY(StartDriverFromStick(stick));
  for (const char16_t* name : kFiles) {
    Result<File> file = File::Open(stick, name);
    if (!file) continue;
    HandToEveryDriver(name, TRY(file->ReadAll()));
  }
  DebugPrint("flash tool: %d blocks written\n", blocksWritten);
  if (cut != kNoCut) CutPower();
  return Status::kSuccess;
}

}  // namespace

Status ImageMain() {
  const Status status = Run();
  DebugPrint("flash tool: %r\n", status);
  // What a stick boots next is not this test's business.
  cpu::Halt();
}

}  // namespace zorv
