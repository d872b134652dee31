// Buttons of which one is chosen in two steps: the first press selects it, and a second press or "Next" acts.
#pragma once

#include "gui/pages/page_builder.h"

namespace zorv::update {

class MethodChoice {
 public:
  // `style` is themes::qx_flash::kIconMethod with a place and an icon. An action that is done calls Reset().
  gui::NodePtr AddMethod(const gui::Style& style, gui::TextSource title, gui::Action act);

  // Does nothing while no method is selected.
  void Next();
  void Reset() { Select(std::nullopt); }

 private:
  struct Method {
    gui::NodePtr mark;
    gui::Action act;
  };

  void Select(std::optional<size_t> index);

  std::vector<Method> methods_;
  std::optional<size_t> selected_;
};

}  // namespace zorv::update
