#include "engine/questions/refresh_events.h"

#include "base/event.h"
#include "base/singleton.h"
#include "engine/forms/database.h"
#include "engine/peers.h"
#include "engine/questions/callbacks.h"
#include "engine/questions/questions.h"
#include "engine/state.h"

namespace zorv::engine {
namespace {

struct RefreshEvent {
  efi::HiiHandle handle;
  Event event;
};

std::vector<RefreshEvent>& RefreshEvents() { return Singleton<std::vector<RefreshEvent>>(); }

void OnRefreshEvent(const ControlPtr control) {
  Status status = RefreshControlValue(*control);
  if (control->interactive) {
    SaveQuestionOldValue(control.get());
    status = QuestionValueChanged(*control);
  }
  if (!IsError(status) && control->page == State().currentPage) GetFrontEnd().RequestRepaint();
}

}  // namespace

void RegisterRefreshEvents(efi::HiiHandle handle) {
  for (const PagePtr& page : Database().pages) {
    if (page->handle != handle) continue;
    for (const ControlPtr& control : page->controls) {
      if (!control->hasRefreshEvent) continue;
      const Guid group = control->question.FindInScope(efi::IfrOp::kRefreshId).GuidAt(field::kOperand);
      // Without its event the question still works; it only shows a change later.
      if (Result<Event> event = Event::InGroup(group, [control] { OnRefreshEvent(control); })) {
        RefreshEvents().push_back({handle, *std::move(event)});
      }
    }
  }
}

void CloseRefreshEvents(efi::HiiHandle handle) {
  std::erase_if(RefreshEvents(), [handle](const RefreshEvent& entry) { return entry.handle == handle; });
}

void CloseAllRefreshEvents() { RefreshEvents().clear(); }

}  // namespace zorv::engine
