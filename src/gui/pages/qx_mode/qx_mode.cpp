#include "gui/pages/qx_mode/qx_mode.h"

#include "gui/controls/display/animated_image.h"
#include "gui/framework/nodes/per_run.h"
#include "gui/pages/access.h"
#include "gui/pages/advanced/advanced_mode.h"
#include "gui/pages/advanced/faq_card.h"
#include "gui/pages/advanced/shortcuts.h"
#include "gui/pages/board_settings.h"
#include "gui/pages/dialogs/date_time_page.h"
#include "gui/pages/dialogs/save_dialog.h"
#include "gui/pages/exit_actions.h"
#include "gui/pages/qx_mode/boot_panel.h"
#include "gui/pages/qx_mode/card.h"
#include "gui/pages/qx_mode/memory_profile.h"
#include "gui/pages/qx_mode/monitor.h"
#include "gui/pages/qx_mode/system_cards.h"
#include "gui/pages/qx_mode/tuning_panel.h"
#include "strings/qx_mode.h"
#include "strings/text_screen.h"

namespace zorv::gui {
namespace {

using namespace themes::qx;
namespace advanced = themes::advanced;

class QxModePage {
 public:
  QxModePage();

  const NodePtr& page() const { return page_; }
  QxMonitor& monitor() { return monitor_; }

  void Enter();
  void StoreChoices();
  void ShowDefaults();
  void Close();

 private:
  void AddHeader();
  void AddBottomBar();
  void AnimateCorners(bool run);
  void ShowCornerFrame(uint64_t step);

  QxMonitor monitor_;
  MemoryProfileCard memoryProfile_;
  TuningPanel tuning_;
  BootPanel boot_{tuning_.node()};
  NodePtr topCorner_ = Node(ControlTypeCode::kAnimatedImage, kTopCorner);
  NodePtr bottomCorner_ = Node(ControlTypeCode::kAnimatedImage, kBottomCorner);
  NodePtr page_;
};

// The parts are added in the order in which the focus visits them.
QxModePage::QxModePage() {
  const auto onTick = [this] {
    if (!page_->hidden()) monitor_.RefreshQxModeMonitor();
  };
  page_ = ScreenPage(kPage, {.onTick = onTick},
                     {PictureBox(kHeaderBand), PictureBox(advanced::kFooterBand), topCorner_, bottomCorner_});
  AddHeader();
  FillQxModeSystemInfo(*page_);
  memoryProfile_.AddTo(*page_);
  monitor_.AddTo(*page_);
  page_->AppendChildNode(tuning_.node());
  boot_.AddTo(*page_);
  AddBottomBar();
}

void QxModePage::AddHeader() {
  Add(*page_, {
                  ReadBoardItem(BoardItem::kHideBrand) ? nullptr : PictureBox(advanced::kBrand),
                  Label(advanced::kFrameTitle, str::kQxModeTitle),
                  ClockButton(kClock),
                  PictureBox(advanced::kTopBarDivider),
                  LanguageButton(kLanguageButton),
              });
}

void QxModePage::AddBottomBar() {
  Add(*page_, {
                  ForAdministrator(Button(kDefaultButton, str::kDefaultButton, ConfirmLoadOptimizedDefaults)),
                  Button(kSaveButton, str::kSaveAndExitButton, OpenSaveAndResetDialog),
                  Button(kAdvancedModeButton, str::kAdvancedModeButton, ToggleQxMode),
                  FaqButton(kFaqButton),
                  Label(advanced::kVersionLine, str::kVersionLine),
              });
}

void QxModePage::Enter() {
  SetReturnPage(page_);
  ShowPageNode(page_);
  boot_.BuildBootBarItems();
  memoryProfile_.RefreshMemoryProfile();
  tuning_.LoadTuningProfile();
  monitor_.Start();
  AnimateCorners(true);
  // The focus may have been on one of the bar's former items.
  ShowPageNode(page_);
}

void QxModePage::StoreChoices() {
  boot_.SaveBootBarOrder();
  tuning_.Store();
}

void QxModePage::ShowDefaults() {
  Enter();
  memoryProfile_.ShowDisabled();
}

void QxModePage::Close() {
  monitor_.Stop();
  AnimateCorners(false);
}

// One corner paces both, so that they change in the same pass.
void QxModePage::AnimateCorners(bool run) {
  for (const NodePtr& corner : {topCorner_, bottomCorner_}) corner->widgetAs<CAnimatedImage>()->SetRotates(false);
  ShowCornerFrame(0);
  CAnimatedImage& pacer = *bottomCorner_->widgetAs<CAnimatedImage>();
  pacer.SetStepFunction([this](uint64_t step) { ShowCornerFrame(step); });
  pacer.SetAnimationMode(AnimationMode::kOrnament);
  pacer.EnableAnimation(run);
}

void QxModePage::ShowCornerFrame(uint64_t step) {
  const auto frame = static_cast<uint16_t>(step % art::kTopCornerFrameCount);
  topCorner_->widgetAs<CAnimatedImage>()->SetSpinningImage(art::kTopCornerFrame + frame);
  bottomCorner_->widgetAs<CAnimatedImage>()->SetSpinningImage(art::kBottomCornerFrame + frame);
}

// Null unless QxMode is the main page.
QxModePage* ActiveQxMode() {
  QxModePage* qx = ExistingPerRun<QxModePage>();
  return qx && ReturnPage() == qx->page() ? qx : nullptr;
}

void LeaveQxMode() {
  StoreQxModeChoices();
  CloseQxMode();
  AdvancedMode& advancedMode = GetAdvancedMode();
  SetReturnPage(advancedMode.page());
  advancedMode.MarkStale();
  ShowReturnPage();
}

}  // namespace

void EnterQxMode() { PerRun<QxModePage>().Enter(); }

void ToggleQxMode() {
  if (AdvancedModeInFront()) {
    EnterQxMode();
  } else if (QxModeInFront()) {
    LeaveQxMode();
  }
}

bool QxModeInFront() { return ActiveQxMode() && CurrentPageNode() == ReturnPage(); }

bool MainPageInFront() { return AdvancedModeInFront() || QxModeInFront(); }

void StoreQxModeChoices() {
  if (QxModePage* qx = ActiveQxMode()) qx->StoreChoices();
}

void ShowDefaultsInQxMode() {
  if (QxModePage* qx = ActiveQxMode()) qx->ShowDefaults();
}

void CloseQxMode() {
  if (QxModePage* qx = ActiveQxMode()) qx->Close();
}

void RefreshQxFanChart() {
  if (QxModePage* qx = ActiveQxMode()) qx->monitor().RefreshFanChart();
}

}  // namespace zorv::gui
