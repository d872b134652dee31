#include "gui/pages/qx_mode/system_cards.h"

#include "engine/hii/strings.h"
#include "gui/pages/board_settings.h"
#include "gui/pages/info/board_info.h"
#include "gui/pages/qx_mode/card.h"
#include "strings/qx_mode.h"

namespace zorv::gui {
namespace {

using namespace themes::qx;

// The drives then belong to the RAID controller, which does not say what they are.
constexpr uint8_t kSataRaidMode = 1;

Text LineText(BoardLine line) { return FormatBoardInfoLine(line).value_or(Text{kNotAvailable}); }

TextSource Prefixed(efi::StringId prefix, BoardLine line) {
  return [prefix, value = LineText(line)] { return engine::EngineText(prefix) + value; };
}

void AddRows(GuiNode& page, const Card& card, size_t count, Text (*format)(size_t)) {
  for (size_t i = 0; i < count; ++i) {
    const int row = static_cast<int>(i);
    Add(page, {PictureBox(RowRule(card, row)), Label(RowText(card, row), format(i))});
  }
}

}  // namespace

void FillQxModeSystemInfo(GuiNode& page) {
  AddCard(page, kInformationCard, art::kInformationIcon, str::kInformation);
  Add(page, {
                Label(kModelLine, LineText(BoardLine::kModel)),
                Label(kProcessorLine, LineText(BoardLine::kProcessorName)),
                Label(kSpeedLine, Prefixed(str::kProcessorSpeedPrefix, BoardLine::kProcessorMhz)),
                Label(kMemoryLine, Prefixed(str::kMemoryPrefix, BoardLine::kMemorySummary)),
            });

  AddCard(page, kMemoryCard, art::kMemoryIcon, str::kDramStatus);
  AddRows(page, kMemoryCard, BoardInfoProviders::kMemorySlotCount, FormatDimmLine);

  AddCard(page, kStorageCard, art::kStorageIcon, str::kSataInformation);
  if (ReadSetupByte(SetupByte::kSataMode) != kSataRaidMode) {
    AddRows(page, kStorageCard, BoardInfoProviders::kStorageLineCount, GetStorageLine);
  }
}

}  // namespace zorv::gui
