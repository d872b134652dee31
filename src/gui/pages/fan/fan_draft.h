// What the W-Fan page holds of one fan: the record as it was last applied, and the manual changes not yet applied.
#pragma once

#include "gui/pages/fan/fan_config.h"

namespace zorv::gui {

struct FanDraft {
  FanDraft() = default;
  explicit FanDraft(const FanProfileRecord& from) : record(from), points(from.manual), stop(from.stopEnabled) {}

  bool manual() const { return record.profile == FanProfile::kManual; }
  bool changed() const { return manual() && (points != record.manual || stop != record.stopEnabled); }

  void SnapshotManualPoints() {
    record.manual = points;
    record.stopEnabled = stop;
  }
  void RestoreManualPoints() { *this = FanDraft{record}; }

  FanProfileRecord record{};
  FanCurve points{};
  bool stop = false;
};

}  // namespace zorv::gui
