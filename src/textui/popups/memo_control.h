// A text wrapped to its area: the body of a message box, a subtitle, or the content of a page's frame.
#pragma once

#include "base/text.h"
#include "textui/control_base.h"
#include "uefi/board/post_screen.h"

namespace zorv::textui {

class MemoControl : public ControlBase {
 public:
  // One that scrolls shows the rest of a long text on the keys k and m.
  explicit MemoControl(bool scrolls = false);

  bool scrolls() const { return scrolls_; }
  void SetText(Text text);
  Status SetAlignment(efi::TextAlignment alignment);
  // The rows that the text needs at the present width.
  int GetControlHeight() const;

  Status Draw() override;
  Status HandleAction(Action& action) override;

 private:
  bool scrolls_;
  Text text_;
  efi::TextAlignment alignment_ = efi::TextAlignment::kLeft;
  int firstLine_ = 0;
};

}  // namespace zorv::textui
