#include "update/page/method_choice.h"

#include "themes/qx_flash.h"

namespace zorv::update {

using namespace gui::themes::qx_flash;

gui::NodePtr MethodChoice::AddMethod(const gui::Style& style, gui::TextSource title, gui::Action act) {
  const auto press = [this, index = methods_.size()] { selected_ == index ? Next() : Select(index); };
  methods_.push_back({gui::Button(style | kUnselectedMethod, std::move(title), press), style, std::move(act)});
  return methods_.back().button;
}

void MethodChoice::Next() {
  // The action may put an end to this object.
  if (selected_) gui::Action{methods_[*selected_].act}();
}

void MethodChoice::Select(std::optional<size_t> index) {
  selected_ = index;
  for (size_t each = 0; each < methods_.size(); ++each) {
    methods_[each].button->SetStyle(methods_[each].style | (each == index ? kSelectedMethod : kUnselectedMethod));
    methods_[each].button->ApplyNodeUpdates();
  }
}

}  // namespace zorv::update
