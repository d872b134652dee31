// Live facts about the board, as numbers and as texts that are ready to show. They come from the board's own protocols;
// a missing one gives 0 or "N/A", and never fails a page.
#pragma once

#include <optional>

#include "base/text.h"
#include "uefi/guid.h"

namespace zorv::gui {

// How much this board has to show.
struct BoardInfoProviders {
  // The groups of the hardware-monitor panel.
  static constexpr size_t kCpuRows = 5;
  static constexpr size_t kMemoryRows = 3;
  static constexpr size_t kVoltageRows = 3;

  static constexpr size_t kFanCount = 2;
  static constexpr size_t kQxModeFanRows = 2;
  static constexpr size_t kMemorySlotCount = 2;
  // Four SATA connectors, then the M.2 slot.
  static constexpr size_t kStorageLineCount = 5;
};

// Colour escapes for a label, its value, and a value outside its safe range.
inline constexpr TextView kLabelColor = u"\x1b[;37;m";
inline constexpr TextView kValueColor = u"\x1b[;45;m";
inline constexpr TextView kWarningColor = u"\x1b[;42;m";

inline constexpr TextView kNotAvailable = u"N/A";

enum class BoardChannel {
  kProcessorMhz = 0,
  kBaseClock = 1,             // In tenths of a MHz.
  kRatio = 2,                 // In thousandths.
  kCoreVoltage = 3,           // In mV, like every voltage.
  kProcessorTemperature = 4,  // In whole degrees Celsius.
  kBoardTemperature = 5,
  kMemoryMhz = 7,
  kDramVoltage = 8,
  kMemoryMegabytes = 10,
  kRail12V = 11,
  kRail5V = 12,
  kRail3V3 = 13,
  kFirstFan = 14,  // In RPM. The board has no connectors for the fans after the second.
  kSecondFan = 15,
  kThirdFan = 16,
  kFourthFan = 17,
  kFifthFan = 18,
  kSixthFan = 19,
};

int64_t GetBoardValue(BoardChannel channel);
// In mV, from the VoltageSensorProtocol of that GUID.
int64_t ReadVoltageSensor(const Guid& protocol);

enum class BoardLine {
  kModel = 0,          // With the firmware version.
  kProcessorName = 1,  // A long name takes two lines.
  kProcessorMhz = 2,
  kBaseClock = 3,
  kRatio = 4,
  kCoreVoltage = 5,
  kProcessorTemperature = 6,
  kBoardTemperature = 7,
  kMemorySummary = 8,
  kMemoryMhz = 9,
  kDramVoltage = 10,
  kSecondDramVoltage = 11,
  kMemoryMegabytes = 12,
  kRail3V3 = 13,
  kRail5V = 14,
  kRail12V = 15,
  kFirstFan = 16,
  kSecondFan = 17,
  kSixthFan = 21,
};

// Nothing for an unknown line, and while "Setup" or "WFan" is not being edited. A fan's line also sets `fanSpeed`.
std::optional<Text> FormatBoardInfoLine(BoardLine line, int64_t* fanSpeed = nullptr);

// The slot's name and the module in it.
Text FormatDimmLine(size_t slot);

// The connector's name and the drive that was on it when this run of setup began.
Text GetStorageLine(size_t line);

// At the start of a run of setup.
void InitBoardInfo();

}  // namespace zorv::gui
