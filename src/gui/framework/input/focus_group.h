// The focusable views of the shown page in their order, one of them active. Keys go to the active one.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "gui/framework/view/view.h"

namespace zorv::gui {

enum class FocusStep : uint8_t {
  kPrevious,  // The nearest enabled member before the active one.
  kNext,
  kFirst,  // Enabled or not.
  kLast,
  kLastEnabled,
  kFirstEnabled,
  kActive,
};

class CFocusGroup {
 public:
  // A key that the active view leaves is offered to its ancestors. Without an active view it goes to the current page.
  void DispatchKey(ControlAction action);

  // A removed view leaves the group by itself.
  void AddOrUpdate(CView& view, bool enabled);
  void Clear();
  // Puts these members, in this order, into the places they hold now.
  void Reorder(std::span<CView* const> views);
  // As enabled members right after the anchor, which must be a member.
  void InsertRun(const CView& anchor, std::span<CView* const> views);
  void RemoveRun(const CView& anchor, std::span<CView* const> views);

  CView* active() const { return active_; }
  // Does nothing unless the view is an enabled member. Null is allowed.
  void SetActive(CView* view);
  void DropActive(const CView& view);
  void ActivateFirstEnabled();
  // Activates the first enabled member unless the active one is enabled.
  CView* EnsureActive();
  CView* Navigate(FocusStep step) const;

  // The view that last announced the focus; as the news climbs, each container puts itself in its place. Page code sets
  // it before sending kRevealFocus.
  CView* globalFocusView() const { return globalFocusView_; }
  void SetGlobalFocusView(CView* view) { globalFocusView_ = view; }

 private:
  struct Member {
    ViewRef view;
    bool enabled = true;
  };

  std::optional<size_t> IndexOf(const CView* view) const;
  bool IsEnabledMember(const CView* view) const;
  CView* Search(ptrdiff_t from, ptrdiff_t direction, bool enabledOnly) const;
  void Deactivate();

  std::vector<Member> members_;
  ViewRef active_;
  ViewRef globalFocusView_;
};

CFocusGroup& GetFocusGroup();

inline CView* GlobalFocusView() { return GetFocusGroup().globalFocusView(); }

}  // namespace zorv::gui
