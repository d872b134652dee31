#include "gui/pages/fan/fan_page.h"

#include <algorithm>

#include "base/protocols.h"
#include "engine/hii/strings.h"
#include "gui/controls/display/picture_box.h"
#include "gui/framework/nodes/per_run.h"
#include "gui/pages/fan/fan_curve_chart.h"
#include "gui/pages/page_builder.h"
#include "gui/pages/qx_mode/qx_mode.h"
#include "strings/fan.h"
#include "themes/fan.h"

namespace zorv::gui {
namespace {

using namespace themes::fan;

struct Fan {
  FanId id;
  efi::StringId name;
};
constexpr std::array kFans{Fan{FanId::kCpu, str::kCpuFan}, Fan{FanId::kChassis, str::kChassisFan}};

struct SliderStop {
  FanProfile profile;
  efi::StringId name;
};
constexpr std::array kSliderStops{
    SliderStop{FanProfile::kStandard, str::kFanStandard}, SliderStop{FanProfile::kSilent, str::kFanSilent},
    SliderStop{FanProfile::kTurbo, str::kFanTurbo},       SliderStop{FanProfile::kFullSpeed, str::kFanFullSpeed},
    SliderStop{FanProfile::kManual, str::kFanManual},
};

// The published record, its manual curve lifted to what the fan needs to keep turning.
FanDraft DraftAboveMinimum(FanId fan) {
  FanProfileRecord record = PublishedFan(fan);
  for (uint32_t& duty : record.manual.duties) duty = std::max(duty, record.minimumDuty);
  return FanDraft{record};
}

ControlState GrayedUnless(bool enabled) { return enabled ? ControlState::kNormal : ControlState::kGrayed; }

class FanPage {
 public:
  void Enter();

 private:
  FanDraft& fan() { return fans_[current_]; }
  CFanCurveChart* chart() const { return chart_->widgetAs<CFanCurveChart>(); }

  NodePtr Build();
  Nodes FanColumn();
  Nodes SliderStops();
  // A control whose activation runs `handler` and then brings the page up to date.
  NodePtr Control(ControlTypeCode type, const Style& style, Binding binding, Action handler,
                  std::function<ControlState()> state = {});
  NodePtr FanButton(size_t index);
  NodePtr FanOffLabel();
  ControlState FanOffState();
  Text KeyHint();

  void Refresh();
  void ShowEditingGrayed();
  void FocusProfileButton();
  void ApplyCurrentFan();

  void OnFanButton(size_t index);
  void OnFanListFocus(bool inside);
  void OnProfileButton(FanProfile profile);
  void OnFanTypeSwitch();
  void OnChartChanged();
  void OnApply();
  void OnUndo();
  void OnOptimizeAll();

  std::array<FanDraft, kFans.size()> fans_;
  size_t current_ = 0;
  // The focus is in the list of fans.
  bool choosingFan_ = false;
  // Settings made in the forms have not reached the chip, so a newly chosen fan can be applied as it stands.
  bool applyOffered_ = false;

  NodePtr page_, chart_, typeSwitch_, fanOff_, undo_, apply_;
  std::array<NodePtr, kFans.size()> fanButtons_;
  std::array<NodePtr, kSliderStops.size()> stops_;
};

void FanPage::Enter() {
  RegisterControl<CFanCurveChart>(ControlTypeCode::kFanCurveChart);
  IgnoreError(LoadWFanConfig());
  for (size_t i = 0; i < kFans.size(); ++i) fans_[i] = FanDraft{PublishedFan(kFans[i].id)};
  current_ = 0;
  page_ = Build();
  ShowPageNode(page_, fanButtons_.front());
  FocusProfileButton();
}

NodePtr FanPage::Build() {
  using enum ControlTypeCode;
  const Binding isDc{.type = ValueTypeCode::kBoolean,
                     .value = [this] { return uint64_t{fan().record.type == FanType::kDc}; }};
  const auto switchState = [this] {
    return fan().record.type == FanType::kFixedByBoard ? ControlState::kSuppressed : ControlState::kNormal;
  };
  return Dialog(
      kWholePage, {.onEscape = ShowReturnPage},
      {
          PictureBox(kDimmer),
          PictureBox(kBand),
          PictureBox(kBandEdge),
          Label(kTitle, str::kFanTitle),
          Label(kDescription, str::kFanDescription),
          Group(kFanColumn, FanColumn()),
          PictureBox(kColumnDivider),
          Label(kFanName, [this] { return engine::EngineText(kFans[current_].name); }),
          fanOff_ = Control(
              kImageButton, kFanOffBox, {}, [this] { fan().stop = !fan().stop; }, [this] { return FanOffState(); }),
          FanOffLabel(),
          typeSwitch_ = Control(
              kCheckBox, kTypeSwitch, isDc, [this] { OnFanTypeSwitch(); }, switchState),
          chart_ = Control(
              kFanCurveChart, kChart, {}, [this] { OnChartChanged(); },
              [this] { return GrayedUnless(fan().manual()); }),
          Label(kKeyHint, [this] { return KeyHint(); }),
          PictureBox(kSliderTrack),
          Group(kSlider, SliderStops()),
          undo_ = Control(
              kButton, kUndo, TextBinding(str::kFanUndo), [this] { OnUndo(); },
              [this] { return GrayedUnless(fan().changed()); }),
          apply_ = Control(
              kButton, kApply, TextBinding(str::kFanApply), [this] { OnApply(); },
              [this] { return GrayedUnless(fan().changed() || applyOffered_); }),
          Button(kExit, str::kExitEditor, ShowReturnPage),
      });
}

Nodes FanPage::FanColumn() {
  Nodes column{
      Control(ControlTypeCode::kButton, kOptimizeAll, TextBinding(str::kFanOptimizeAll), [this] { OnOptimizeAll(); }),
      PictureBox(kFanListRule),
  };
  for (size_t i = 0; i < kFans.size(); ++i) column.push_back(fanButtons_[i] = FanButton(i));
  return column;
}

Nodes FanPage::SliderStops() {
  for (size_t i = 0; i < kSliderStops.size(); ++i) {
    stops_[i] = Control(ControlTypeCode::kButton, StopStyle(i, false), TextBinding(kSliderStops[i].name),
                        [this, i] { OnProfileButton(kSliderStops[i].profile); });
  }
  return {stops_.begin(), stops_.end()};
}

NodePtr FanPage::Control(ControlTypeCode type, const Style& style, Binding binding, Action handler,
                         std::function<ControlState()> state) {
  binding.state = std::move(state);
  binding.onEvent = [this, handler = std::move(handler)](ControlEvent& event) {
    if (event.code != ControlEventCode::kActivated) return;
    handler();
    Refresh();
  };
  return Node(type, style, Bind(std::move(binding)));
}

NodePtr FanPage::FanButton(size_t index) {
  Binding binding = TextBinding(kFans[index].name);
  binding.onEvent = [this, index](ControlEvent& event) {
    if (event.code == ControlEventCode::kActivated) OnFanButton(index);
    if (event.code == ControlEventCode::kButtonFocusIn) OnFanListFocus(true);
    if (event.code == ControlEventCode::kButtonFocusOut) OnFanListFocus(false);
  };
  return Node(ControlTypeCode::kButton, FanButtonStyle(index, false), Bind(std::move(binding)));
}

NodePtr FanPage::FanOffLabel() {
  Binding binding = TextBinding(str::kFanOff);
  binding.state = [this] { return fan().record.stopSupported && choosingFan_ ? ControlState::kGrayed : FanOffState(); };
  return Node(ControlTypeCode::kTextLabel, kFanOffLabel, Bind(std::move(binding)));
}

ControlState FanPage::FanOffState() {
  return fan().record.stopSupported ? GrayedUnless(fan().manual()) : ControlState::kSuppressed;
}

Text FanPage::KeyHint() {
  if (choosingFan_) return engine::EngineText(str::kFanChooseHint);
  if (!fan().manual()) return {};
  return engine::EngineText(chart() && chart()->holdsPoint() ? str::kFanMoveHint : str::kFanPickHint);
}

void FanPage::Refresh() {
  for (size_t i = 0; i < kFans.size(); ++i) fanButtons_[i]->SetStyle(FanButtonStyle(i, i == current_));
  for (size_t i = 0; i < stops_.size(); ++i)
    stops_[i]->SetStyle(StopStyle(i, kSliderStops[i].profile == fan().record.profile));
  page_->ApplyNodeUpdates();
  chart()->Show(fan());
  fanOff_->widgetAs<CImageButton>()->SetToggledOn(fan().stop);
  fanOff_->view()->SetAlpha(fan().manual() && !choosingFan_ ? gfx::kOpaque : kGrayedAlpha);
  ShowEditingGrayed();
}

void FanPage::ShowEditingGrayed() {
  Nodes editing{chart_, typeSwitch_, fanOff_, undo_, apply_};
  editing.insert(editing.end(), stops_.begin(), stops_.end());
  for (const NodePtr& node : editing) {
    node->view()->SetPointerTarget(!choosingFan_);
    node->widget()->SetGrayedLook(choosingFan_);
    node->widget()->PickStateColours();
  }
}

void FanPage::FocusProfileButton() {
  for (size_t i = 0; i < stops_.size(); ++i) {
    if (kSliderStops[i].profile == fan().record.profile) stops_[i]->Focus();
  }
}

void FanPage::ApplyCurrentFan() {
  FanDraft& draft = fan();
  if (draft.manual()) draft.SnapshotManualPoints();
  SaveWFanSettings({draft.record.fan, draft.record.profile, draft.points, draft.record.type, draft.stop});
  RefreshQxFanChart();
  applyOffered_ = false;
}

void FanPage::OnFanButton(size_t index) {
  current_ = index;
  FocusProfileButton();
}

void FanPage::OnFanListFocus(bool inside) {
  choosingFan_ = inside;
  if (!inside) applyOffered_ = true;
  Refresh();
}

void FanPage::OnProfileButton(FanProfile profile) {
  const FanDraft before = fan();
  // A fan of fixed type is programmed with its DC curves, so those are the ones to show.
  if (profile == FanProfile::kManual || before.record.type == FanType::kFixedByBoard) {
    SelectFanType(before.record.fan, before.record.type);
    fan() = DraftAboveMinimum(before.record.fan);
    fan().record.type = before.record.type;
    fan().stop = before.stop;
  }
  fan().record.profile = profile;
  ApplyCurrentFan();
}

void FanPage::OnFanTypeSwitch() {
  const FanProfileRecord before = fan().record;
  SelectFanType(before.fan, before.type == FanType::kDc ? FanType::kPwm : FanType::kDc);
  fan() = DraftAboveMinimum(before.fan);
  fan().record.profile = before.profile;
  fan().stop = fan().record.stopEnabled = false;
  OnApply();
}

void FanPage::OnChartChanged() {
  fan().points = chart()->points();
  applyOffered_ = false;
}

void FanPage::OnApply() {
  ApplyCurrentFan();
  FocusProfileButton();
}

void FanPage::OnUndo() {
  fan().RestoreManualPoints();
  applyOffered_ = false;
  FocusProfileButton();
}

void FanPage::OnOptimizeAll() {
  Handle handle = nullptr;
  IgnoreError(Boot().InstallMultipleProtocolInterfaces(&handle, &efi::FanTuneRequestProtocol::kGuid, nullptr, nullptr));
  IgnoreError(LoadWFanConfig());
  RefreshQxFanChart();
  for (size_t i = 0; i < kFans.size(); ++i) fans_[i] = DraftAboveMinimum(kFans[i].id);
  applyOffered_ = true;
  FocusProfileButton();
}

}  // namespace

void EnterWFanPage() { PerRun<FanPage>().Enter(); }

}  // namespace zorv::gui
