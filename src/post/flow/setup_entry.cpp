#include "post/flow/setup_entry.h"

#include "base/event.h"
#include "engine/forms/database.h"
#include "engine/hooks.h"
#include "engine/state.h"
#include "post/post_state.h"
#include "post/progress_codes.h"
#include "post/screen/bgrt.h"
#include "post/screen/graphics.h"

namespace zorv::post {
namespace {

using engine::kMainFormSetGuid;

constexpr Guid kSetupEnteredEvent = "71202EEE-5F53-40D9-AB3D-9E0C26D96657"_guid;

struct Form {
  Guid formSet;
  efi::FormId id;
};

// These become roots, which no page lists.
constexpr Form kRootForms[] = {
    {kMainFormSetGuid, 0x2711},
    {kMainFormSetGuid, 0x2723},
    {"941BC855-BF7E-4FCB-882F-7AEAD15C9D47"_guid, 0},
};

bool IsAmong(const engine::PageRecord& page, std::span<const Form> forms) {
  const Guid& formSet = engine::Database().FormSetOf(page).guid;
  return std::any_of(forms.begin(), forms.end(),
                     [&](const Form& form) { return form.id == page.formId && form.formSet == formSet; });
}

}  // namespace

void SignalSetupEntered() {
  if (Post().setupEntered) return;
  EfiLibNamedEventSignal(kSetupEnteredEvent);
  Post().setupEntered = true;
  // From here on setup owns the screen, and the logo does not come back in this boot.
  InvalidateBgrt();
  engine::Hooks().beforeSetup();

  // The password box may have changed the mode.
  const engine::EngineState& state = engine::State();
  const bool inSetup =
      state.postStatus == engine::PostStatus::kEnteringSetup || state.postStatus == engine::PostStatus::kGraphicalSetup;
  if (inSetup && state.graphicsOutput) SelectGraphicsMode1024(*state.graphicsOutput);
  EfiLibNamedEventSignal(kSetupEnteredEvent);
  ReportProgress(ProgressCode::kSetupEntered);
}

std::vector<engine::PageNumber> TopLevelPages() {
  std::vector<engine::PageNumber> pages;
  for (const efi::FormId form : engine::kBoardTabs) {
    if (const auto page = engine::Database().FindPageByFormSet(kMainFormSetGuid, form)) pages.push_back(page->number);
  }
  return pages;
}

void ApplyBootFlowAtSetupStart() {
  for (const engine::PagePtr& page : engine::Database().pages) {
    if (engine::IsBoardTab(*page)) page->parent = 0;
    if (IsAmong(*page, kRootForms)) {
      page->root = true;
      page->dynamic = false;
    }
  }
}

}  // namespace zorv::post
