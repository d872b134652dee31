#include "base/cpu.h"
#include "base/format.h"
#include "gui/pages/info/memory_controller.h"
#include "uefi/board/config_space.h"

namespace zorv::gui {
namespace {

// The window onto the system management network.
constexpr uint64_t kWindowAddress = efi::kHostBridgeRegisters + 0xB8;
constexpr uint64_t kWindowData = efi::kHostBridgeRegisters + 0xBC;

constexpr uint32_t kFirstBlock = 0x50000;
constexpr uint32_t kSecondBlock = 0x150000;

// The memory clock, which is 0 on a channel without memory.
constexpr uint32_t kClockOffset = 0x200;
constexpr uint32_t kClockMask = 0x7F;

constexpr RegisterField kTimings[] = {
    {2007, 0x204, 63, 0},   {2011, 0x208, 63, 16},  {2013, 0x204, 127, 8},   {2130, 0x204, 63, 16},
    {2132, 0x204, 63, 24},  {2100, 0x20C, 31, 8},   {2094, 0x20C, 31, 0},    {2183, 0x208, 255, 0},
    {2185, 0x20C, 31, 0},   {2187, 0x20C, 31, 8},   {2189, 0x210, 127, 0},   {2191, 0x214, 31, 8},
    {2193, 0x214, 127, 16}, {2195, 0x218, 127, 0},  {2197, 0x21C, 4095, 20}, {2199, 0x220, 15, 24},
    {2201, 0x224, 15, 24},  {2203, 0x260, 2047, 0}, {2205, 0x260, 2047, 11}, {2207, 0x260, 1023, 22},
    {2209, 0x214, 63, 0},   {2211, 0x20C, 31, 24},  {2213, 0x228, 31, 8},    {2215, 0x228, 15, 0},
    {2217, 0x224, 15, 16},  {2219, 0x224, 15, 8},   {2221, 0x224, 15, 0},    {2223, 0x220, 15, 16},
    {2225, 0x220, 15, 8},   {2227, 0x220, 15, 0},   {2229, 0x254, 31, 24},
};

class UnifiedController final : public MemoryController {
 public:
  constexpr UnifiedController(uint32_t blockA, uint32_t blockB) : blocks_{blockA, blockB} {}

  bool HasMemory(MemoryChannel channel) const override { return ReadRegister(channel, kClockOffset) & kClockMask; }
  bool Knows(efi::StringId key) const override { return FindRow(kTimings, key); }

  Text Read(efi::StringId key, MemoryChannel channel) const override {
    const RegisterField* field = FindRow(kTimings, key);
    return field ? Format(u"%5d", field->Extract(ReadRegister(channel, field->offset))) : Text{};
  }

 private:
  uint32_t ReadRegister(MemoryChannel channel, uint32_t offset) const {
    cpu::Write32(kWindowAddress, blocks_[ToUnderlying(channel)] + offset);
    return cpu::Read32(kWindowData);
  }

  uint32_t blocks_[2];
};

constexpr UnifiedController kStraight{kFirstBlock, kSecondBlock};
constexpr UnifiedController kSwapped{kSecondBlock, kFirstBlock};

}  // namespace

const MemoryController& UnifiedMemoryController(BlockOrder order) {
  return order == BlockOrder::kSwapped ? kSwapped : kStraight;
}

}  // namespace zorv::gui
