#include "gui/pages/dialogs/progress_box.h"

#include "base/event.h"
#include "base/firmware.h"
#include "base/format.h"
#include "engine/hii/strings.h"
#include "gui/framework/application.h"
#include "gui/framework/nodes/per_run.h"
#include "gui/framework/screen/main_window.h"
#include "gui/pages/dialogs/band.h"
#include "strings/dialogs.h"
#include "strings/text_screen.h"
#include "themes/dialogs.h"

namespace zorv::gui {
namespace {

constexpr size_t kComplete = 100;
constexpr size_t kMostDots = 3;

void ShowPointer(bool shown) {
  GetMainWindow().pointerIcon().SetVisible(shown);
  if (PointerDevice* pointer = GetApplication().pointerDevice()) {
    pointer->SetDisplayMode(shown ? efi::PointerDisplayMode::kDrawnByCaller : efi::PointerDisplayMode::kHidden);
  }
}

class ProgressBox {
 public:
  ProgressBox() {
    using namespace themes::dialog;
    const auto bar = [this] { return ProgressValue{static_cast<uint32_t>(std::min(percent_, kComplete)), kComplete}; };
    // Inside a timer's callback, a hot key's dialog would stop the job and the network under it. Esc only tells the
    // job, which may be waiting on that network and must hear of it from there too.
    const auto ignoreInCallback = [](const efi::KeyRecord& key) {
      return CurrentTpl() > efi::Tpl::kApplication && key.scanCode != efi::ScanCode::kEscape;
    };
    page_ = BandDialog(
        {}, {.onEscape = [this] { escaped_ = true; }, .onKey = ignoreInCallback},
        {
            Label(kProgressTitle, [] { return engine::EngineText(str::kProgressTitle); }),
            Label(kProgressMessage, [] { return engine::EngineText(str::kProgressText); }),
            Label(kProgressFigure, [this] { return figure_; }),
            Node(ControlTypeCode::kProgressBar, kProgressBar, Bind({.type = ValueTypeCode::kInt64, .value = bar})),
        });
  }

  // Other modules read the job's texts from the engine's strings, whether or not the box is drawn.
  static void SetTexts(TextView title, TextView message) {
    engine::NewHiiStringAllLanguages(engine::kEngineStrings, str::kProgressTitle, title);
    engine::NewHiiStringAllLanguages(engine::kEngineStrings, str::kProgressText, message);
  }

  void Show(TextView title, TextView message, size_t percent, bool withFigure) {
    SetTexts(title, message);
    percent_ = percent;
    figure_ = withFigure ? NextFigure() : Text{};
    const PopupScope running;
    ShowPageNode(page_);
    GetApplication().ForgetLeftButton();
    GetApplication().RunModalPass();
  }

  void Hide() { page_->SetHidden(true); }

  // Whether Esc came since the last call. The job decides what it means.
  bool TakeEscape() { return std::exchange(escaped_, false); }

 private:
  // The job is not over until the box closes, so the figure stops at 99 and dots show that it goes on.
  Text NextFigure() {
    Text figure = Format(engine::EngineText(str::kProgressFigure), std::min(percent_, kComplete - 1));
    if (percent_ >= kComplete) figure.append(dots_++ % (kMostDots + 1), u'.');
    return figure;
  }

  NodePtr page_;
  Text figure_;
  size_t percent_ = 0;
  size_t dots_ = 0;
  bool escaped_ = false;
};

}  // namespace

void OpenProgressBox(TextView title, TextView message, size_t percent) {
  ShowPointer(false);
  // An Esc of an earlier job is not this one's.
  PerRun<ProgressBox>().TakeEscape();
  PerRun<ProgressBox>().Show(title, message, percent, false);
}

void UpdateProgressBox(TextView title, TextView message, size_t percent) {
  PerRun<ProgressBox>().Show(title, message, percent, true);
}

void CloseProgressBox() {
  ShowPointer(true);
  PerRun<ProgressBox>().Hide();
  ShowReturnPage();
}

Status EFIAPI ShowGuiTextBox(efi::ProgressPhase phase, const char16_t* title, const char16_t* message, char16_t*,
                             size_t percent, void** box, efi::MessageBoxHotKey* key) {
  if (!System().conOut) return Status::kNotReady;
  const TextView shownTitle = title ? title : u"", shownMessage = message ? message : u"";
  if (phase == efi::ProgressPhase::kUpdate && !box) {
    ProgressBox::SetTexts(shownTitle, shownMessage);
    return Status::kUnsupported;
  }
  if (phase == efi::ProgressPhase::kOpen) OpenProgressBox(shownTitle, shownMessage, percent);
  if (phase == efi::ProgressPhase::kUpdate) UpdateProgressBox(shownTitle, shownMessage, percent);
  if (phase == efi::ProgressPhase::kClose) CloseProgressBox();
  if (key)
    *key = PerRun<ProgressBox>().TakeEscape() ? efi::MessageBoxHotKey{.scanCode = efi::ScanCode::kEscape}
                                              : efi::MessageBoxHotKey{};
  return Status::kSuccess;
}

}  // namespace zorv::gui
