#include "gui/pages/questions/timed_refresh.h"

#include "engine/questions/callbacks.h"
#include "engine/questions/questions.h"
#include "engine/questions/special_controls.h"
#include "gui/framework/application.h"
#include "gui/pages/advanced/form_ids.h"

namespace zorv::gui {
namespace {

using engine::ControlRecord, engine::ControlType;

constexpr int kSensorSeconds = 3;

// The monitor page's readings are drop-downs whose driver rewrites their text whenever it is called.
bool IsSensor(const ControlRecord& control) {
  return control.refreshCode == 0 && control.type == ControlType::kOneOf && control.interactive &&
         FormOf(control) == kMonitorForm;
}

int CodesPerSecond(ControlType type) {
  if (type == ControlType::kAction) return 1;
  return type == ControlType::kDate || type == ControlType::kTime ? 5 : 10;
}

int IntervalOf(const ControlRecord& control) {
  if (IsSensor(control)) return kSensorSeconds;
  return control.refreshCode == 0 ? 0 : std::max(1, control.refreshCode / CodesPerSecond(control.type));
}

}  // namespace

TimedRefresh::TimedRefresh(engine::ControlPtr control)
    : control_(std::move(control)), seconds_(IntervalOf(*control_)), remaining_(seconds_) {}

bool TimedRefresh::Tick() {
  if (seconds_ == 0 || --remaining_ > 0) return false;
  remaining_ = seconds_;
  const ControlRecord& control = *control_;
  if (IsSensor(control)) return ReadSensor();
  if (control.type == ControlType::kAction && control.interactive &&
      engine::GetSuppressIfValue(control) == engine::kSelfRefreshingAction) {
    IgnoreError(engine::CallQuestionRefCallback(control));
  }
  IgnoreError(engine::RefreshControlValue(control));
  return true;
}

bool TimedRefresh::OnPageShown() {
  if (!IsSensor(*control_)) return false;
  remaining_ = seconds_;
  return ReadSensor();
}

bool TimedRefresh::ReadSensor() const {
  if (GetApplication().pointerBusy()) return false;
  engine::SaveQuestionOldValue(nullptr);
  IgnoreError(engine::QuestionValueChanged(*control_));
  return true;
}

}  // namespace zorv::gui
