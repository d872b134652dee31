#include "gui/pages/favorites/tree_map.h"

#include <algorithm>

#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "gui/pages/advanced/form_ids.h"
#include "gui/pages/questions/statement.h"
#include "themes/favorites.h"

namespace zorv::gui {
namespace {

using engine::ControlPtr, engine::ControlRecord, engine::ControlType, engine::PagePtr;

// The questions of these forms make no sense elsewhere: most depend on the drive or driver that the user came by.
constexpr efi::FormId kClosedForms[] = {0, kHiddenForm, 10022, 10023, 10024, 10025, 10027, 10028, 10038, 10081, 10258};

bool CanBeFavorite(const ControlRecord& control) {
  using enum ControlType;
  constexpr ControlType kNoQuestions[] = {kNone, kType2, kText, kSubtitle, kInconsistent, kNoSubmit, kRule};
  return control.prompt != 0 && !control.question.Is(efi::IfrOp::kSubtitle) && !IsDynamicControl(control) &&
         std::find(std::begin(kNoQuestions), std::end(kNoQuestions), control.type) == std::end(kNoQuestions);
}

class TreeBuilder {
 public:
  explicit TreeBuilder(const TreeMapEvents& events) : events_(events) {}

  void AddTreeMapItems(GuiNode& parent, const PagePtr& page) {
    path_.push_back(page);
    for (const ControlPtr& control : page->controls) {
      if (!CanBeFavorite(*control)) continue;
      const NodePtr item = BuildItem(control);
      parent.AppendChildNode(item);
      if (const PagePtr below = PageBelow(*control)) AddTreeMapItems(*item, below);
    }
    path_.pop_back();
  }

 private:
  NodePtr BuildItem(const ControlPtr& control) const {
    const auto onEvent = [control, onChoose = events_.onChoose](ControlEvent& event) {
      if (event.code == ControlEventCode::kActivated) onChoose(control);
    };
    return Node(ControlTypeCode::kTreeNode,
                control->isSubmenu() ? themes::favorites::kTreeBranch : themes::favorites::kTreeLeaf,
                QuestionNameItem(control, onEvent, [control, onFocus = events_.onFocus] { onFocus(control); }));
  }

  PagePtr PageBelow(const ControlRecord& control) const {
    if (!control.isSubmenu() || !control.destination) return nullptr;
    PagePtr page = engine::Database().GetPageRecord(*control.destination);
    // A favourite cannot name a question of another form set.
    if (!page || page != FindEnginePage(page->formId)) return nullptr;
    const bool closed = std::count(std::begin(kClosedForms), std::end(kClosedForms), page->formId) != 0;
    const bool leadsBack = std::count(path_.begin(), path_.end(), page) != 0;
    return closed || leadsBack ? nullptr : page;
  }

  const TreeMapEvents& events_;
  std::vector<PagePtr> path_;
};

}  // namespace

NodePtr BuildTreeMapPage(const PagePtr& page, const TreeMapEvents& events) {
  NodePtr list = VerticalList(themes::favorites::kTreePage);
  TreeBuilder{events}.AddTreeMapItems(*list, page);
  return list;
}

std::shared_ptr<GuiItemHeader> QuestionNameItem(const ControlPtr& control, ControlCallback onEvent,
                                                std::function<void()> onFocus) {
  Binding binding =
      TextBinding([control] { return StripColorEscapes(engine::HiiText(control->handle, control->prompt)); });
  binding.state = [control] { return ConditionState(*control); };
  binding.onEvent = std::move(onEvent);
  binding.onFocus = std::move(onFocus);
  return Bind(std::move(binding));
}

}  // namespace zorv::gui
