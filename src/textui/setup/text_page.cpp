#include "textui/setup/text_page.h"

#include <algorithm>

#include "base/scoped_value.h"
#include "engine/forms/database.h"
#include "engine/forms/form_sets.h"
#include "engine/forms/setup_data.h"
#include "engine/hii/strings.h"
#include "engine/state.h"
#include "strings/common.h"
#include "strings/text_screen.h"
#include "textui/setup/controls/statements.h"
#include "textui/setup/text_application.h"
#include "textui/text_layout.h"

namespace zorv::textui {
namespace {

using efi::TextAlignment;
using engine::ControlType;

struct MainPageEntry {
  efi::StringId prompt;
  efi::StringId help;
};

constexpr MainPageEntry kMainPageEntries[] = {
    {str::kLoadFailSafeDefaults, str::kLoadFailSafeDefaults},
    {str::kLoadOptimizedDefaults, str::kLoadOptimizedDefaults},
    {str::kSaveAndExit, str::kSaveDataHelp},
    {str::kExitWithoutSaving, str::kAbandonDataHelp},
    {str::kSaveAndReset, str::kSaveDataHelp},
    {str::kResetWithoutSaving, str::kAbandonDataHelp},
};

engine::ControlPtr EngineControl(ControlType type, efi::StringId prompt = 0, efi::StringId help = 0) {
  auto record = std::make_shared<engine::ControlRecord>();
  record->handle = engine::kEngineStrings;
  record->type = type;
  record->prompt = prompt;
  record->help = help;
  return record;
}

// The controls of a frame take its background.
ColorScheme TintedFor(const FrameDescriptor& frame) {
  ColorScheme colors = BuiltInColorScheme();
  colors.pageBackground = colors.selectedTabBackground = colors.focusedBackground = frame.background;
  colors.controlBackground = colors.promptBackground = colors.popupBackground = frame.background;
  if (frame.kind == FrameKind::kTabs) {
    colors.selectedTabBackground = kOnLightGray;
    colors.selectedTabForeground = kBlue;
    colors.popupForeground = kLightGray;
    colors.popupBackground = kOnBlue;
  }
  return colors;
}

}  // namespace

TextPage::TextPage(TextApplication& application, engine::PagePtr record)
    : application_(application),
      record_(std::move(record)),
      layout_(CurrentTextLayout().wide ? kWideFrames : kNarrowFrames) {
  for (const FrameDescriptor& descriptor : layout_) {
    frames_[ToUnderlying(descriptor.kind)] = std::make_unique<TextFrame>(application, descriptor);
    const ScopedValue tint{BuiltInColorScheme(), TintedFor(descriptor)};
    Fill(Frame(descriptor.kind));
  }
}

bool TextPage::IsPageBusy() const { return std::ranges::any_of(frames_, &TextFrame::busy); }

Status TextPage::Draw() {
  if (mainFrame().busy()) return mainFrame().Draw();
  for (const FrameDescriptor& descriptor : layout_) {
    if (descriptor.kind == FrameKind::kHelp) {
      const SetupControl* focused = mainFrame().focused();
      help_->SetText(focused ? focused->record().handle : engine::kEngineStrings,
                     focused ? focused->record().help : str::kNoHelp);
    }
    IgnoreError(Frame(descriptor.kind).Draw());
  }
  return Status::kSuccess;
}

Status TextPage::HandleAction(Action& action) {
  Status status = OfferToFrames(action);
  if (status != Status::kSuccess) {
    if (record_->modal) {
      if (action.key()) action.Clear();
    } else if (action.Meaning() == ControlAction::kAbort) {
      status = application_.GoBack();
    }
  }
  // A form set must not change under a driver that is still inside a call of ours.
  if (!IsPageBusy() && !engine::State().inHiiCall) engine::ProcessPackageNotifications();
  return status;
}

void TextPage::Fill(TextFrame& frame) {
  switch (frame.descriptor().kind) {
    case FrameKind::kMain:
      AddControls(frame);
      break;
    case FrameKind::kTabs:
      IgnoreError(frame.AddControl(EngineControl(ControlType::kType14)));
      break;
    case FrameKind::kTitle:
      AddMemo(frame, engine::StaticSetupData().screenStrings.title, TextAlignment::kCenter);
      break;
    case FrameKind::kStatus:
      AddMemo(frame, str::kVersionLine, TextAlignment::kCenter);
      break;
    case FrameKind::kLegend:
      AddMemo(frame, str::kKeyLegend, TextAlignment::kLeft);
      break;
    case FrameKind::kHelp:
      help_ = &AddMemo(frame, str::kNoHelp, TextAlignment::kLeft);
      break;
  }
}

void TextPage::AddControls(TextFrame& frame) const {
  if (record_->number != 0) {
    // Checks and rules have nothing to show.
    for (const engine::ControlPtr& control : record_->controls) IgnoreError(frame.AddControl(control));
    return;
  }
  for (const MainPageEntry& entry : kMainPageEntries) {
    IgnoreError(frame.AddControl(EngineControl(ControlType::kType2, entry.prompt, entry.help)));
  }
}

MemoStatement& TextPage::AddMemo(TextFrame& frame, efi::StringId text, TextAlignment alignment) {
  const bool scrolls = frame.descriptor().kind == FrameKind::kHelp;
  auto memo =
      std::make_unique<MemoStatement>(application_, EngineControl(ControlType::kSubtitle, text), alignment, scrolls);
  MemoStatement& added = *memo;
  frame.SetContent(std::move(memo));
  return added;
}

Status TextPage::OfferToFrames(Action& action) {
  for (const auto& frame : frames_) {
    if (frame->HandleAction(action) == Status::kSuccess) return Status::kSuccess;
  }
  return Status::kUnsupported;
}

}  // namespace zorv::textui
