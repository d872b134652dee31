// The report neither allocates nor calls the firmware: either may be what broke.
#include "board/emulator/loader/crash_report.h"

#include <algorithm>

#include "base/cpu.h"
#include "base/protocols.h"
#include "board/emulator/loader/debug_log.h"
#include "uefi/cpu_architecture.h"

namespace zorv::board {
namespace {

struct Exception {
  size_t vector;
  const char* name;
};

constexpr Exception kExceptions[] = {
    {0, "division error"}, {3, "breakpoint"},   {6, "invalid instruction or failed assertion"},
    {8, "double fault"},   {12, "stack fault"}, {13, "general protection fault"},
    {14, "page fault"},
};

constexpr uint64_t kMappedLimit = 0x1'0000'0000;
constexpr uint64_t kLargestImage = 32 << 20;
constexpr uint64_t kLargestFrame = 128 << 10;
constexpr int kMostFrames = 40;

// The start of an image's headers, as tools/firmware/pe_image.py writes them.
struct ImageHeaders {
  static constexpr std::string_view kMark = "MZ ZORV ";

  char mark[8];
  char name[52];
  uint8_t peFields[84];
  uint32_t imageSize;
};

struct Frame {
  uint64_t callerFrame;
  uint64_t returnAddress;
};

void WriteHex(uint64_t value) {
  char digits[16];
  char* first = std::end(digits);
  do {
    *--first = "0123456789abcdef"[value % 16];
    value /= 16;
  } while (value != 0);
  WriteLog("0x");
  WriteLog({first, std::end(digits)});
}

const ImageHeaders* ImageAround(uint64_t address) {
  if (address >= kMappedLimit) return nullptr;
  for (uint64_t page = address - address % efi::kPageSize; page != 0 && address - page < kLargestImage;
       page -= efi::kPageSize) {
    const auto* headers = reinterpret_cast<const ImageHeaders*>(page);
    if (std::string_view{headers->mark, sizeof headers->mark} != ImageHeaders::kMark) continue;
    return address - page < headers->imageSize ? headers : nullptr;
  }
  return nullptr;
}

void WritePlace(uint64_t address) {
  WriteLog("  at ");
  if (const ImageHeaders* image = ImageAround(address)) {
    WriteLog(image->name);
    WriteLog("+");
    address -= reinterpret_cast<uint64_t>(image);
  }
  WriteHex(address);
  WriteLog("\n");
}

void WriteCallStack(const efi::SystemContext& context) {
  WritePlace(context.rip);
  uint64_t below = context.rsp;
  uint64_t next = context.rbp;
  // The firmware's own code keeps no frame chain, so the walk ends where the chain leaves the stack.
  for (int count = 0; count < kMostFrames && next < kMappedLimit && next - below < kLargestFrame; ++count) {
    const Frame& frame = *reinterpret_cast<const Frame*>(next);
    WritePlace(frame.returnAddress - 1);
    below = next + sizeof frame;
    next = frame.callerFrame;
  }
}

void EFIAPI OnException(size_t vector, efi::SystemContext* context) {
  WriteLog("CRASH: ");
  WriteLog(std::ranges::find(kExceptions, vector, &Exception::vector)->name);
  WriteLog("\n");
  WriteCallStack(*context);
  WriteLog("halted after a crash; tools/locate-crash gives the files and lines\n");
  cpu::Halt();
}

}  // namespace

Status ReportCrashes() {
  auto* processor = LocateProtocol<efi::CpuArchitectureProtocol>();
  if (!processor) return Status::kNotFound;
  for (const Exception& exception : kExceptions) {
    TRY(processor->RegisterInterruptHandler(processor, exception.vector, OnException));
  }
  return Status::kSuccess;
}

}  // namespace zorv::board
