#include <optional>

#include "base/cpu.h"
#include "base/format.h"
#include "gui/pages/info/memory_controller.h"
#include "uefi/board/config_space.h"

namespace zorv::gui {
namespace {

using efi::kDramRegisters;

constexpr uint64_t kChannelSelect = efi::kAddressMapRegisters + 0x10C;
constexpr uint32_t kChannelSelectMask = 0x7;
// Where each of the channel's two modules lies in memory; 0 when it is missing.
constexpr uint64_t kFirstModuleBase = kDramRegisters + 0x40;
constexpr uint64_t kSecondModuleBase = kDramRegisters + 0x48;

// The window onto the registers of the line drivers.
constexpr uint64_t kWindowIndex = kDramRegisters + 0x98;
constexpr uint64_t kWindowData = kDramRegisters + 0x9C;
constexpr uint32_t kWindowReady = 1u << 31;
constexpr int kWindowPolls = 10'000;

constexpr RegisterField kTimings[] = {
    {2007, 0x200, 31, 0},    {2009, 0x200, 31, 8},   {2011, 0x200, 31, 16},   {2013, 0x200, 63, 24},
    {2053, 0x94, 1, 20},     {2015, 0x204, 127, 0},  {2092, 0x204, 15, 24},   {2094, 0x204, 15, 8},
    {2100, 0x204, 15, 12},   {2017, 0x20C, 15, 8},   {2102, 0x20C, 15, 12},   {2090, 0x20C, 31, 0},
    {2096, 0x22C, 31, 0},    {2098, 0x204, 63, 16},  {2019, 0x2A0, 2047, 0},  {2112, 0x218, 3, 30},
    {2114, 0x218, 15, 24},   {2116, 0x218, 15, 16},  {2177, 0x228, 255, 0},   {2118, 0x218, 15, 8},
    {2120, 0x218, 15, 0},    {2122, 0x21C, 15, 28},  {2124, 0x21C, 15, 24},   {2126, 0x21C, 31, 16},
    {2128, 0x21C, 31, 8},    {2155, 0x214, 15, 16},  {2157, 0x214, 15, 8},    {2159, 0x214, 15, 0},
    {2161, 0x20C, 2047, 20}, {2153, 0x94, 1, 15},    {2163, 0x208, 1023, 20}, {2165, 0x208, 65535, 0},
    {2167, 0x220, 63, 8},    {2169, 0x220, 15, 0},   {2171, 0x224, 255, 24},  {2173, 0x224, 15, 8},
    {2175, 0x224, 31, 0},    {2181, 0x22C, 255, 24},
};

// These registers hold the values of both channels; the shift is that of channel B.
constexpr RegisterField kChannelBTimings[] = {{2019, 0x2A0, 2047, 16}, {2177, 0x228, 255, 8}};
// Its register counts from 0, for one clock.
constexpr efi::StringId kCommandRateKey = 2053;

// What a code means, in ohms.
struct Resistance {
  uint32_t code;
  const char16_t* text;
};

constexpr Resistance kDriveStrengths[] = {{1, u"  120"},  {3, u"   60"},  {7, u"   40"},
                                          {15, u"   30"}, {31, u"   24"}, {63, u"   20"}};
constexpr Resistance kTerminationValues[] = {
    {1, u"  480"},   {4, u"  240"},   {5, u"  160"},   {12, u"  120"},  {13, u"   96"},  {15, u"   80"},
    {21, u"   68"},  {48, u"   60"},  {49, u" 53.3"},  {52, u"   48"},  {53, u" 43.6"},  {112, u"   40"},
    {113, u" 36.9"}, {116, u" 34.3"}, {117, u"   32"}, {124, u"   30"}, {125, u" 28.2"}, {127, u" 26.7"},
};

struct Termination {
  efi::StringId key;
  uint32_t index;
  uint32_t mask;
  std::span<const Resistance> values;
};

constexpr Termination kTerminations[] = {
    {2055, 0x3041, 63, kDriveStrengths},      {2056, 0x209041, 63, kDriveStrengths},
    {2057, 0x4041, 63, kDriveStrengths},      {2058, 0x102041, 63, kDriveStrengths},
    {2059, 0x10041, 127, kTerminationValues}, {2060, 0x18041, 127, kTerminationValues},
    {2061, 0x1B04D, 15, kTerminationValues},
};

void Select(MemoryChannel channel) {
  cpu::Write32(kChannelSelect, (cpu::Read32(kChannelSelect) & ~kChannelSelectMask) | ToUnderlying(channel));
}

std::optional<uint32_t> ReadThroughWindow(uint32_t index) {
  cpu::Write32(kWindowIndex, index);
  for (int poll = 0; poll < kWindowPolls; ++poll) {
    if (cpu::Read32(kWindowIndex) & kWindowReady) return cpu::Read32(kWindowData);
  }
  return std::nullopt;
}

Text TimingText(const RegisterField& field) {
  const uint32_t value = field.Extract(cpu::Read32(kDramRegisters + field.offset));
  return Format(u"%5d", field.key == kCommandRateKey ? value + 1 : value);
}

Text ResistanceText(const Termination& termination) {
  const std::optional<uint32_t> contents = ReadThroughWindow(termination.index);
  if (!contents) return {};
  for (const Resistance& value : termination.values) {
    if (value.code == (*contents & termination.mask)) return value.text;
  }
  return u"    0";
}

class ConfigSpaceController final : public MemoryController {
 public:
  bool HasMemory(MemoryChannel channel) const override {
    Select(channel);
    return cpu::Read32(kFirstModuleBase) != 0 || cpu::Read32(kSecondModuleBase) != 0;
  }

  bool Knows(efi::StringId key) const override { return FindRow(kTimings, key) || FindRow(kTerminations, key); }

  Text Read(efi::StringId key, MemoryChannel channel) const override {
    Select(channel);
    const RegisterField* shifted = channel == MemoryChannel::kB ? FindRow(kChannelBTimings, key) : nullptr;
    if (const RegisterField* field = shifted ? shifted : FindRow(kTimings, key)) return TimingText(*field);
    const Termination* termination = FindRow(kTerminations, key);
    return termination ? ResistanceText(*termination) : Text{};
  }
};

constexpr ConfigSpaceController kController;

}  // namespace

const MemoryController& ConfigSpaceMemoryController() { return kController; }

}  // namespace zorv::gui
