#include "textui/setup/text_application.h"

#include <algorithm>
#include <numeric>

#include "base/singleton.h"
#include "engine/forms/database.h"
#include "engine/hooks.h"
#include "engine/peers.h"
#include "engine/post_screen_client.h"
#include "engine/state.h"
#include "engine/variables/defaults.h"
#include "engine/variables/save.h"
#include "strings/common.h"
#include "strings/text_screen.h"
#include "textui/popups/dialogs.h"
#include "textui/text_layout.h"

namespace zorv::textui {
namespace {

using engine::PageNumber;

struct HotAreas {
  CellRect main;
  CellRect help;
  CellRect legend;
};

constexpr HotAreas kNarrowHotAreas{{1, 3, 52, 19}, {54, 3, 25, 9}, {54, 13, 25, 9}};
constexpr HotAreas kWideHotAreas{{1, 3, 65, 27}, {67, 3, 33, 12}, {67, 16, 33, 14}};

// The lines of the key legend that can be clicked.
enum LegendLine { kGeneralHelp = 4, kPreviousValues, kOptimizedDefaults, kSaveAndExit, kExit };

constexpr engine::Confirmation kLoadDefaultsQuestion{str::kLoadOptimizedDefaults, str::kLoadOptimizedDefaultsQuestion};
constexpr engine::Confirmation kSaveAndExitQuestion{str::kSaveAndExit, str::kSaveAndExitQuestion};

struct Running {
  TextApplication* application = nullptr;
};

}  // namespace

Result<std::unique_ptr<TextApplication>> TextApplication::Create(SetupHost& host, std::span<const HotKey> hotKeys) {
  auto input = TRY(ActionObject::Create());
  std::unique_ptr<TextApplication> application{new TextApplication{host, std::move(input)}};
  for (const engine::PagePtr& record : engine::Database().pages) application->AddPage(record);
  for (const HotKey& row : hotKeys) application->hotKeys_.push_back(std::make_unique<HotKeyObject>(row));
  application->AddHotAreas();

  const std::vector<PageNumber> tabs = application->TopLevelPages();
  if (tabs.empty()) return Status::kOutOfResources;
  const std::optional<PageNumber> start = engine::State().startPage;
  TRY(application->SelectPage(start && application->FindPage(*start) ? *start : tabs.front()));
  return application;
}

TextApplication::TextApplication(SetupHost& host, std::unique_ptr<ActionObject> input)
    : host_(host), input_(std::move(input)) {
  Singleton<Running>().application = this;
}

TextApplication::~TextApplication() { Singleton<Running>().application = nullptr; }

TextApplication* TextApplication::Current() { return Singleton<Running>().application; }

TextPage* TextApplication::FindPage(PageNumber number) const {
  return number < pages_.size() ? pages_[number].get() : nullptr;
}

std::vector<PageNumber> TextApplication::TopLevelPages() const {
  std::optional<std::vector<PageNumber>> tabs = host_.PromotedPages();
  if (!tabs) {
    tabs.emplace(pages_.size());
    std::iota(tabs->begin(), tabs->end(), 0);
  }
  std::erase_if(*tabs, [this](PageNumber number) {
    const TextPage* page = FindPage(number);
    return !page || !page->record().present() || page->record().parent != 0 || page->record().dynamic;
  });
  return *tabs;
}

Status TextApplication::OpenPage(PageNumber number, efi::QuestionId question) {
  TextPage* page = FindPage(number);
  if (!page) return Status::kAborted;
  if (question != 0) page->mainFrame().FocusQuestion(question);
  history_.Push(number);
  Show(number);
  return Status::kSuccess;
}

Status TextApplication::SelectPage(PageNumber number) {
  if (!FindPage(number)) return Status::kAborted;
  history_.RestartAt(number);
  Show(number);
  return Status::kSuccess;
}

Status TextApplication::GoBack() {
  const PageNumber parent = currentPage().record().parent;
  const std::optional<PageNumber> previous = history_.Previous();
  if (parent == 0) return previous ? OpenPage(*previous) : Status::kNotFound;
  if (parent == current_ || RunInconsistentCheck()) return Status::kUnsupported;
  currentPage().mainFrame().FocusFirstControl();
  return previous ? OpenPage(*previous) : SelectPage(parent);
}

Status TextApplication::RebuildPage(PageNumber number) {
  const engine::PagePtr record = engine::Database().GetPageRecord(number);
  if (!record || !record->present()) return Status::kNotFound;
  // The current page may be running the control that asked for this, so it stays as it is.
  if (number != current_) {
    if (number >= pages_.size()) pages_.resize(number + 1);
    pages_[number] = std::make_unique<TextPage>(*this, record);
  }
  return OpenPage(number);
}

bool TextApplication::RunInconsistentCheck() { return engine::RunInconsistentCheck(currentPage().record()); }

bool TextApplication::IsHotKey(const Action& action) const {
  return std::ranges::any_of(hotKeys_, [&](const auto& hotKey) { return hotKey->Matches(action); });
}

Status TextApplication::HandleAction(Action& action) {
  const auto takes = [&](const auto& object) { return object->HandleAction(action) == Status::kSuccess; };
  if (std::ranges::any_of(hotKeys_, takes) || std::ranges::any_of(hotAreas_, takes)) return Status::kSuccess;
  return action.key() && IsSilentKey(*action.key()) ? Status::kSuccess : Status::kUnsupported;
}

void TextApplication::AddPage(const engine::PagePtr& record) {
  pages_.push_back(record->present() ? std::make_unique<TextPage>(*this, record) : nullptr);
}

void TextApplication::AddHotAreas() {
  const HotAreas& areas = CurrentTextLayout().wide ? kWideHotAreas : kNarrowHotAreas;
  const auto add = [this](CellRect area, HotClickObject::Callback callback) {
    hotAreas_.push_back(std::make_unique<HotClickObject>(area, std::move(callback)));
  };
  add(areas.main, [this](const Action& action, int) { OnMainAreaClick(action); });
  add(areas.help, nullptr);
  add(areas.legend, [this](const Action& action, int line) { OnLegendClick(action, line); });
}

void TextApplication::Show(PageNumber number) {
  current_ = engine::State().currentPage = number;
  repaintRequested_ = true;
}

void TextApplication::OnMainAreaClick(const Action& action) {
  if (action.mouse()->code == kMouseBack) exitRequested_ = engine::DiscardAndExit();
  repaintRequested_ = true;
}

void TextApplication::OnLegendClick(const Action& action, int line) {
  if (action.Meaning() != ControlAction::kSelect && action.Meaning() != ControlAction::kMouse2) return;
  if (current_ == 0 && line < kSaveAndExit) return;
  switch (line) {
    case kGeneralHelp:
      IgnoreError(RunTextMessageBox(engine::EngineMessage(str::kGeneralHelp, str::kKeyLegend),
                                    efi::WithAlignment(efi::MessageBoxType::kOk, efi::TextAlignment::kLeft)));
      break;
    case kPreviousValues:
      IgnoreError(engine::DiscardChanges(true));
      break;
    case kOptimizedDefaults:
      engine::Hooks().loadDefaults(engine::Defaults().standard, &kLoadDefaultsQuestion);
      break;
    case kSaveAndExit:
      exitRequested_ = engine::SaveChanges(&kSaveAndExitQuestion);
      engine::State().exitRequested |= exitRequested_;
      break;
    case kExit:
      if (currentPage().record().parent == 0) {
        exitRequested_ = engine::DiscardAndExit();
      } else {
        IgnoreError(GoBack());
      }
      break;
  }
  repaintRequested_ = true;
}

}  // namespace zorv::textui
