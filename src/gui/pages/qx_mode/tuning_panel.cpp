#include "gui/pages/qx_mode/tuning_panel.h"

#include <algorithm>

#include "engine/hii/strings.h"
#include "gui/controls/display/animated_image_button.h"
#include "gui/pages/access.h"
#include "gui/pages/info/processor.h"
#include "gui/pages/qx_mode/card.h"
#include "strings/qx_mode.h"

namespace zorv::gui {
namespace {

using namespace themes::qx;
using enum TuningProfile;

struct ProfileLook {
  efi::StringId name;
  uint16_t ratings;
  uint16_t gauge;
};

constexpr ProfileLook kLooks[kTuningProfileCount] = {
    {str::kProfilePowerSaving, art::kPowerSavingRatings, art::kPowerSavingGauge},
    {str::kProfileNormal, art::kNormalRatings, art::kNormalGauge},
    {str::kProfileOptimal, art::kOptimalRatings, art::kOptimalGauge},
    {str::kProfileCustomized, art::kCustomizedRatings, art::kCustomizedGauge},
};

const ProfileLook& LookOf(TuningProfile profile) { return kLooks[ToUnderlying(profile)]; }

bool HasPowerSavingProfile() {
  constexpr uint8_t kKindsWithout[] = {3, 4};
  return std::ranges::count(kKindsWithout, ReadProcessorKindCode()) == 0 && !CpuSignatureMatches();
}

// For the mouse only: the keyboard has the button with the profile's name.
NodePtr Clickable(ControlTypeCode type, const Style& style, Action onPress) {
  Binding binding = TextBinding(Text{}, std::move(onPress));
  binding.takesFocus = false;
  return ForAdministrator(Node(type, style, Bind(std::move(binding))));
}

void ChangeImage(const GuiNode& node, uint16_t from, uint16_t to) {
  auto* button = node.widgetAs<CAnimatedImageButton>();
  if (!button) return;
  button->SetImage(to);
  if (from == to) return;
  button->SetPreviousImage(from);
  button->StartTransition();
}

}  // namespace

TuningPanel::TuningPanel() : panel_(Group(kTuningPanel)) {
  const Action next = [this] { Step(1); };
  const auto name = [this] { return engine::EngineText(LookOf(selected_).name); };
  AddCard(*panel_, kTuningCard, art::kTuningIcon, str::kSystemTuning);
  Add(*panel_, {
                   Label(kTuningText, str::kSystemTuningText),
                   Label(RatingName(0), str::kRatingQuiet),
                   Label(RatingName(1), str::kRatingPerformance),
                   Label(RatingName(2), str::kRatingEnergySaving),
                   ratings_ = Clickable(ControlTypeCode::kAnimatedImageButton, kRatings, next),
                   gauge_ = Clickable(ControlTypeCode::kAnimatedImageButton, kGauge, next),
                   Clickable(ControlTypeCode::kButton, kPreviousProfile, [this] { Step(-1); }),
                   name_ = ForAdministrator(Button(kProfileButton, name, next)),
                   Clickable(ControlTypeCode::kButton, kNextProfile, next),
               });
}

void TuningPanel::LoadTuningProfile() {
  DetectTuningOverride();
  selected_ = std::min(GetSystemTuningProfile().valueOr(kNormal), kManual);
  ShowTuningProfile(selected_);
}

// Goes round the presets. "Customized" is not among them: it lies after the last.
void TuningPanel::Step(int direction) {
  const int first = ToUnderlying(HasPowerSavingProfile() ? kPowerSaving : kNormal);
  const int last = ToUnderlying(kOverclocked);
  const int wanted = ToUnderlying(selected_) + direction;
  const int reached = wanted > last ? first : wanted < first ? last : wanted;
  ShowTuningProfile(std::exchange(selected_, static_cast<TuningProfile>(reached)));
}

void TuningPanel::ShowTuningProfile(TuningProfile previous) {
  const Color color = kProfileColors[ToUnderlying(selected_)];
  name_->SetStyle(kProfileButton |
                  style::TextColor(color, {.focused = color, .hovered = color, .hoveredFocused = color}));
  panel_->ApplyNodeUpdates();
  ChangeImage(*ratings_, LookOf(previous).ratings, LookOf(selected_).ratings);
  ChangeImage(*gauge_, LookOf(previous).gauge, LookOf(selected_).gauge);
}

}  // namespace zorv::gui
