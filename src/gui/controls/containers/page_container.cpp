#include "gui/controls/containers/page_container.h"

#include "base/duration.h"
#include "gui/controls/containers/focus_search.h"
#include "gui/controls/containers/horizontal_list_container.h"
#include "gui/framework/input/focus_group.h"
#include "gui/framework/screen/main_window.h"

namespace zorv::gui {
namespace {

constexpr Milliseconds kMoveTime = 400ms;

enum class Reaction : uint8_t { kWrap, kPassAtEnd, kStopAtEnd, kPass, kDrop };

struct NavigationRule {
  Reaction sideways;
  Reaction up;
  Reaction down;
  Reaction tab;
};

NavigationRule RuleFor(PageNavigationMode mode) {
  using enum Reaction;
  switch (mode) {
    case PageNavigationMode::kWrap:
      return {kWrap, kWrap, kWrap, kPass};
    case PageNavigationMode::kAllCycle:
      return {kWrap, kWrap, kWrap, kWrap};
    case PageNavigationMode::kPassAtEnds:
      return {kPassAtEnd, kPassAtEnd, kPassAtEnd, kPass};
    case PageNavigationMode::kRowPassDown:
      return {kWrap, kDrop, kPass, kPass};
    case PageNavigationMode::kRowPassUp:
      return {kWrap, kPass, kDrop, kPass};
    case PageNavigationMode::kRowPassBoth:
      return {kWrap, kPass, kPass, kPass};
    case PageNavigationMode::kRowStopAtEnds:
      return {kStopAtEnd, kDrop, kDrop, kPass};
    default:
      return {kPassAtEnd, kDrop, kDrop, kWrap};
  }
}

Reaction ReactionTo(ControlCommand command, const NavigationRule& rule) {
  switch (command) {
    case ControlCommand::kLeft:
    case ControlCommand::kRight:
      return rule.sideways;
    case ControlCommand::kUp:
      return rule.up;
    case ControlCommand::kDown:
      return rule.down;
    case ControlCommand::kTab:
      return rule.tab;
    default:
      return Reaction::kDrop;
  }
}

// On a page, Tab counts as an arrow.
std::optional<Direction> PageDirectionOf(ControlAction action) {
  return action == ControlAction::kNext ? Direction::kForward : DirectionOf(action);
}

}  // namespace

CPageContainer::CPageContainer(CView& parent)
    : CControl(parent),
      move_(view(), {.duration = kMoveTime,
                     .onStep = [this](double progress) { StepMove(progress); },
                     .onEnded = [this] { EndMove(); }}) {
  contentView().SetClip(false);
}

void CPageContainer::ApplyProperties(const Style& style) {
  CControl::ApplyProperties(style);
  style.Read(style::Navigation, mode_);
  style.Read(style::ReportFocus, reportFocus_);
  if (const auto ticks = style.Get(style::RefreshTicks)) refresh_.emplace(view(), *ticks, [this] { OnTick(); });
  if (const auto clip = style.Get(style::ClipChildren)) {
    view().SetClip(*clip);
    contentView().SetClip(*clip);
  }
}

void CPageContainer::OnTick() { Report(ControlEventCode::kRefreshTick); }

bool CPageContainer::OnKey(ControlAction action) {
  if (MoveFocusByKey(action)) return true;
  ControlEvent event{.code = KeyEventCode(action)};
  Report(event);
  return event.handled;
}

bool CPageContainer::MoveFocusByKey(ControlAction action) {
  CFocusGroup& group = GetFocusGroup();
  if (const std::optional<Direction> direction = PageDirectionOf(action)) {
    const bool forward = direction == Direction::kForward;
    return GiveFocus(group.Navigate(forward ? FocusStep::kNext : FocusStep::kPrevious)) ||
           GiveFocus(group.Navigate(forward ? FocusStep::kFirst : FocusStep::kLast));
  }
  if (action == ControlAction::kHome) group.ActivateFirstEnabled();
  return action == ControlAction::kHome || (action == ControlAction::kEnd && FocusLastMember());
}

bool CPageContainer::FocusLastMember() {
  CView* last = GetFocusGroup().Navigate(FocusStep::kLastEnabled);
  if (!GiveFocus(last)) return false;
  // A list around it still has to scroll there.
  CView* enclosing = last->parent();
  while (enclosing && enclosing->IsInside(view()) && !enclosing->OnKey(ControlAction::kEnd))
    enclosing = enclosing->parent();
  return true;
}

void CPageContainer::RecordAndMarkFocus() {
  RecordFocusPath();
  view().UpdateFocusMark();
}

// The announcer need not be the control that has the focus: a tree node also announces itself, unfocused, to be
// re-entered there after its branch has been folded.
void CPageContainer::ReportFocusTaker() {
  if (!reportFocus_) return;
  const CView* focused = GetFocusGroup().active();
  const CControl* control = focused && focused->IsInside(view()) ? ControlOf(focused) : nullptr;
  if (control && control->userValue()) Report(ControlEventCode::kFocusMoved, control->userValue());
}

void CPageContainer::OnCommand(ControlCommand command) {
  if (mode_ == PageNavigationMode::kTransparent) return view().SendCommandUp(command);
  if (command == ControlCommand::kFocusEntered) {
    const bool tabCycles = RuleFor(mode_).tab == Reaction::kWrap;
    tabCycles ? RecordFocusPath() : RecordAndMarkFocus();
    ReportFocusTaker();
  } else if (command == ControlCommand::kRedraw) {
    // Whatever changed has asked for its own area; only those who watch the page are still to be told.
    view().Broadcast(kMarkedDirty);
    view().SendCommandUp(command);
  } else {
    Navigate(command);
  }
}

void CPageContainer::Navigate(ControlCommand command) {
  const Reaction reaction = ReactionTo(command, RuleFor(mode_));
  if (reaction == Reaction::kDrop) return;
  if (reaction == Reaction::kPass) return view().SendCommandUp(command);

  const Direction direction = *PageDirectionOf(ActionOf(command));
  const bool outermost = DelegateAs<CMainWindow>(view().enclosingWidgetView()) != nullptr;
  if (reaction == Reaction::kWrap || outermost) return CycleFocus(view(), direction);
  if (!GiveFocus(FindBeyondFocus(view(), direction)) && reaction == Reaction::kPassAtEnd) view().SendCommandUp(command);
}

void CPageContainer::StartMoveAnimation(const PageMove& move) {
  if (moving()) {
    view().SetAlpha(gfx::kOpaque);
    if (!fading_) view().SetPosition(target_.x, target_.y);
  }
  target_ = move.target.value_or(Point{view().x(), view().y()});
  slideFrom_ = target_.x + view().width();
  fading_ = move.fadeOut;
  if (fading_) view().SetVisible(true);
  refreshPause_.emplace();
  move_.Start();
  StepMove(0);
}

void CPageContainer::StepMove(double progress) {
  if (fading_) {
    view().SetAlpha(static_cast<uint8_t>(Interpolate(gfx::kOpaque, 0, progress)));
  } else {
    view().SetPosition(Interpolate(slideFrom_, target_.x, progress), target_.y);
  }
}

void CPageContainer::EndMove() {
  if (fading_) {
    view().SetVisible(false);
    view().SetAlpha(gfx::kOpaque);
  }
  refreshPause_.reset();
}

void CZorvSetupPageContainer::OnCommand(ControlCommand command) {
  if (command == ControlCommand::kLeft || command == ControlCommand::kRight) SendToTabBar(ActionOf(command));
  if (command == ControlCommand::kTab) view().SendCommandUp(command);
  if (command == ControlCommand::kFocusEntered) {
    RecordAndMarkFocus();
    ReportFocusedItem();
  }
}

void CZorvSetupPageContainer::SendToTabBar(ControlAction action) {
  CView* child = contentView().firstChild();
  while (child && !DelegateAs<CHorizontalListContainer>(child)) child = child->nextSibling();
  if (child) child->OnKey(action);
}

void CZorvSetupPageContainer::ReportFocusedItem() {
  const CView* focused = view().focusMemory();
  if (!DelegateAs<CPageContainer>(focused) || !focused->focusMemory()) return;
  while (focused->focusMemory()) focused = focused->focusMemory();
  if (const CControl* control = ControlOf(focused)) Report(ControlEventCode::kFocusMoved, control->userValue());
}

void CDialogPageContainer::ApplyProperties(const Style& style) {
  CPageContainer::ApplyProperties(style);
  if (const auto ticks = style.Get(style::RefreshTicks)) secondRefresh_.emplace(view(), *ticks, [this] { OnTick(); });
}

void CDialogPageContainer::OnCommand(ControlCommand command) {
  if (command == ControlCommand::kFocusEntered) {
    RecordAndMarkFocus();
    ReportFocusTaker();
  }
  if (const std::optional<Direction> direction = PageDirectionOf(ActionOf(command))) CycleFocus(view(), *direction);
}

}  // namespace zorv::gui
