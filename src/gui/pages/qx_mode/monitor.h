// The live part of QxMode: the temperatures with their history, the core voltage, and the fans with their curve.
#pragma once

#include <array>

#include "gui/pages/info/board_info.h"
#include "gui/pages/page_builder.h"

namespace zorv::gui {

class QxMonitor {
 public:
  void AddTo(GuiNode& page);

  // Once the page has its controls: takes every reading and sets the fans turning.
  void Start();
  void Stop() { UpdateFanAnimations(false); }

  // Takes one reading, since the sensors are slow to answer. Every fourth also adds to the history.
  void RefreshQxModeMonitor();
  void RefreshFanChart();

 private:
  struct Reading {
    BoardLine line;
    Text text{kNotAvailable};
    int64_t fanSpeed = 0;
    NodePtr label{};
    NodePtr fan{};

    NodePtr Show(const Style& style);
    void Take();
  };

  void AddFans(GuiNode& page);
  void AddFanChart(GuiNode& page);
  void FinishRound();
  void UpdateFanAnimations(bool run);

  enum { kCoreVoltage = BoardInfoProviders::kQxModeFanRows, kBoardTemperature };
  // In the order they are taken; the fans come first.
  std::array<Reading, 4> readings_{
      {{BoardLine::kFirstFan}, {BoardLine::kSecondFan}, {BoardLine::kCoreVoltage}, {BoardLine::kBoardTemperature}}};
  Reading processorTemperature_{BoardLine::kProcessorTemperature};
  size_t position_ = 0;
  NodePtr history_;
  NodePtr fanChart_;
};

}  // namespace zorv::gui
