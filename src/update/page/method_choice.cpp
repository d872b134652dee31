#include "update/page/method_choice.h"

#include "themes/qx_flash.h"

namespace zorv::update {

gui::NodePtr MethodChoice::AddMethod(const gui::Style& style, gui::TextSource title, gui::Action act) {
  const auto press = [this, index = methods_.size()] { selected_ == index ? Next() : Select(index); };
  const gui::NodePtr mark = gui::PictureBox(gui::themes::qx_flash::kSelectedMark);
  mark->SetHidden(true);
  methods_.push_back({mark, std::move(act)});
  gui::NodePtr button = gui::Button(style, std::move(title), press);
  button->AppendChildNode(mark);
  return button;
}

void MethodChoice::Next() {
  // The action may put an end to this object.
  if (selected_) gui::Action{methods_[*selected_].act}();
}

void MethodChoice::Select(std::optional<size_t> index) {
  selected_ = index;
  for (size_t each = 0; each < methods_.size(); ++each) {
    methods_[each].mark->SetHidden(each != index);
    methods_[each].mark->ApplyNodeUpdates();
  }
}

}  // namespace zorv::update
