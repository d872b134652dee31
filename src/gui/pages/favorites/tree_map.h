// The Setup Tree Map: the questions of a tab, with those of each sub-page nested under its reference.
#pragma once

#include "engine/forms/records.h"
#include "gui/pages/page_builder.h"

namespace zorv::gui {

struct TreeMapEvents {
  std::function<void(const engine::ControlPtr&)> onChoose;
  // Only on a page whose style has ReportFocus.
  std::function<void(const engine::ControlPtr&)> onFocus;
};

// A scrolling list of tree nodes, all collapsed.
NodePtr BuildTreeMapPage(const engine::PagePtr& page, const TreeMapEvents& events);

// An item that shows a question's prompt in plain colours, and is grayed and hidden with the question.
std::shared_ptr<GuiItemHeader> QuestionNameItem(const engine::ControlPtr& control, ControlCallback onEvent,
                                                std::function<void()> onFocus = {});

}  // namespace zorv::gui
