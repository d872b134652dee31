// The question with which the updater opens: from a drive, or from the internet?
#pragma once

#include "update/page/method_choice.h"

namespace zorv::update {

class UpdateMethodDialog {
 public:
  // `onStorage` shows the next page.
  explicit UpdateMethodDialog(const gui::Action& onStorage);
  UpdateMethodDialog(const UpdateMethodDialog&) = delete;

  void Show() const { gui::ShowPageNode(page_); }

 private:
  MethodChoice choice_;
  gui::NodePtr page_;
};

}  // namespace zorv::update
