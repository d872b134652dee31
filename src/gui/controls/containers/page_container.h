// The roots of pages and dialogs. A page leaves its children where their styles put them, moves the focus among them,
// hands the keys that nobody wanted, a periodic tick and, if its style asks (style::ReportFocus), the item of each
// control that takes the focus to its callback, and can slide in or fade out.
#pragma once

#include <optional>

#include "gui/framework/time/animation.h"
#include "gui/framework/time/tick_service.h"
#include "gui/framework/widgets/control.h"
#include "gui/framework/widgets/live_refresh.h"

namespace zorv::gui {

struct PageMove {
  // Where a slide ends, coming from one page width further right; by default where the page is.
  std::optional<Point> target = {};
  // Fades the page out and hides it, in place of the slide.
  bool fadeOut = false;
};

class CPageContainer : public CControl {
 public:
  static constexpr ClassInfoRecord kClassInfo{"CPageContainer"};

  explicit CPageContainer(CView& parent);
  const ClassInfoRecord* classInfo() const override { return &kClassInfo; }

  // Takes 400 ms, in which values are not refreshed. A move that is under way is taken back first.
  void StartMoveAnimation(const PageMove& move = {});
  void FinishMoveAnimation() { move_.Finish(); }
  bool moving() const { return move_.running(); }

  void ApplyProperties(const Style& style) override;
  CView* GetInnerView() override { return &contentView(); }
  bool OnKey(ControlAction action) override;
  void OnCommand(ControlCommand command) override;
  void OnTick() override;
  void OnRemoved() override { refreshPause_.reset(); }

 protected:
  void RecordAndMarkFocus();
  void ReportFocusTaker();

 private:
  bool MoveFocusByKey(ControlAction action);
  bool FocusLastMember();
  void Navigate(ControlCommand command);
  void StepMove(double progress);
  void EndMove();

  PageNavigationMode mode_ = PageNavigationMode::kPassAtEnds;
  bool reportFocus_ = false;
  std::optional<Countdown> refresh_;
  CAnimation move_;
  std::optional<LiveRefreshPause> refreshPause_;
  Point target_;
  // Fixed when the move starts, so that a page resized under way stays on its path.
  int slideFrom_ = 0;
  bool fading_ = false;
};

// The frame of the form pages: Left and Right go to its tab bar, and it reports where in a sub-page the focus is.
class CZorvSetupPageContainer : public CPageContainer {
 public:
  static constexpr ClassInfoRecord kClassInfo{"CZorvSetupPageContainer"};

  using CPageContainer::CPageContainer;
  const ClassInfoRecord* classInfo() const override { return &kClassInfo; }

  bool OnKey(ControlAction /*action*/) override { return false; }
  void OnCommand(ControlCommand command) override;

 private:
  void SendToTabBar(ControlAction action);
  void ReportFocusedItem();
};

// Arrows and Tab never leave a dialog.
class CDialogPageContainer : public CPageContainer {
 public:
  static constexpr ClassInfoRecord kClassInfo{"CDialogPageContainer"};

  using CPageContainer::CPageContainer;
  const ClassInfoRecord* classInfo() const override { return &kClassInfo; }

  void ApplyProperties(const Style& style) override;
  void OnCommand(ControlCommand command) override;

 private:
  // A dialog is ticked twice in each period.
  std::optional<Countdown> secondRefresh_;
};

}  // namespace zorv::gui
