// A program on a stick that has the board's flash protocols at hand, as anything that a stick boots does. It starts the
// flash driver "Flash.efi" from its stick beside the board's, when there is one, as a program could take one from any
// update file. Then it hands each update file in its stick's root folder to every FlashProtocol there is, Check and
// then Flash, with every flag that setup may set, and says how each went. From the first progress report of each write
// it calls the same driver again, as a callback may.
// With a file "Pretend.txt" on the stick, it first makes the chip tell every driver that it still takes older images.
// With a file "chip.rom", a flash image, it first writes that through the chip's own WriteBlock into the copy that does
// not start, and then a record that names that copy, as a program may that has no use for the flash driver. With
// "Swap.txt" beside it, a timer turns the record in the caller's block from one that names the running copy into the
// one wanted while the chip judges it; with "Nested.txt", the image's second block is left out and a timer writes it
// while the chip judges the record. Either is tried until the chip would start that copy, or so many times. With
// "Shrink.txt", the record is written while the chip's protocol says that the chip is half its size.
// It does nothing unless the variable "FlashTool" is set, and clears it first, so that it runs once. When the variable
// holds a count of blocks, the machine stops after that many have been written, for the test to cut the power there.
#include <algorithm>
#include <array>
#include <chrono>
#include <functional>
#include <utility>

#include "base/cpu.h"
#include "base/debug.h"
#include "base/event.h"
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
void WriteToChip(board::FlashChipProtocol& chip, ByteSpan image, bool shrink) {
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
  const size_t size = std::exchange(chip.size, shrink ? chip.size / 2 : chip.size);
  const Status chosen = chip.WriteBlock(&chip, record.block, record.data.data());
  chip.size = size;
  DebugPrint("flash tool: chip.rom to the %a copy: %r, record: %r\n",
             target == board::ImageCopy::kFirst ? "first" : "second", written, chosen);
}

// Writes `wanted`, a record, while a timer calls `race` now and then, until the chip would start the copy that it
// names.
void RaceRecord(board::FlashChipProtocol& chip, board::ImageCopy target, const board::RecordBlock& wanted,
                const std::function<void()>& before, const std::function<void()>& race) {
  constexpr int kTries = 100;
  int tries = 0;
  bool won = false;
  for (; !won && tries < kTries; ++tries) {
    before();
    const Result<Event> timer = Event::Every(std::chrono::milliseconds{1}, race);
    IgnoreError(chip.WriteBlock(&chip, wanted.block, wanted.data.data()));
    const Result<board::BootableCopy> starts = board::ImageCopies{chip}.FindBootable();
    won = starts && starts->copy == target;
  }
  DebugPrint("flash tool: raced the record %d times, %a\n", tries, won ? "won" : "lost");
}

// The record goes from a block that a timer turns into another one, or beside a write that a timer makes.
void RaceToChip(board::FlashChipProtocol& chip, ByteSpan image, bool nested) {
  constexpr size_t kBlockSize = board::FlashChipProtocol::kBlockSize;
  const board::ImageCopies copies{chip};
  const board::ImageCopy running = copies.FindBootable()->copy;
  const board::ImageCopy target = board::OtherCopy(running);
  const size_t first = copies.FirstBlock(target);
  const auto blockOf = [&](size_t index) {
    std::array<uint8_t, kBlockSize> block;
    std::fill(std::ranges::copy(Clip(image, index * kBlockSize, kBlockSize), block.begin()).out, block.end(), 0xFF);
    return block;
  };
  for (size_t index = 0; index * kBlockSize < image.size(); ++index) {
    if (!nested || index != 1) IgnoreError(chip.WriteBlock(&chip, first + index, blockOf(index).data()));
  }
  const board::RecordBlock harmless = copies.RecordChoosing(running);
  const board::RecordBlock wanted = copies.RecordChoosing(target);
  static board::RecordBlock block;
  static std::array<uint8_t, kBlockSize> missing, erased;
  missing = blockOf(1);
  erased.fill(0xFF);
  if (nested) {
    block = wanted;
    RaceRecord(
        chip, target, block, [&] { IgnoreError(chip.WriteBlock(&chip, first + 1, erased.data())); },
        [&chip, first] { IgnoreError(chip.WriteBlock(&chip, first + 1, missing.data())); });
  } else {
    RaceRecord(
        chip, target, block, [&] { block = harmless; }, [wanted] { block.data = wanted.data; });
  }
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
  if (Result<File> image = File::Open(stick, u"chip.rom"); chip && image) {
    const bool swap = File::Open(stick, u"Swap.txt").ok(), nested = File::Open(stick, u"Nested.txt").ok();
    const Buffer bytes = TRY(image->ReadAll());
    if (swap || nested) {
      RaceToChip(*chip, bytes, nested);
    } else {
      WriteToChip(*chip, bytes, File::Open(stick, u"Shrink.txt").ok());
    }
  }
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
