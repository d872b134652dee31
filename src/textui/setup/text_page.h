// A setup page on the text screen: title line, tab bar, controls, help, key legend and status line.
#pragma once

#include "textui/setup/text_frame.h"

namespace zorv::textui {

class MemoStatement;

class TextPage : public EngineObject {
 public:
  TextPage(TextApplication& application, engine::PagePtr record);

  const engine::PageRecord& record() const { return *record_; }
  TextFrame& mainFrame() { return Frame(FrameKind::kMain); }
  // An edit is under way or a popup is open.
  bool IsPageBusy() const;

  Status Draw() override;
  Status HandleAction(Action& action) override;

 private:
  TextFrame& Frame(FrameKind kind) { return *frames_[ToUnderlying(kind)]; }
  void Fill(TextFrame& frame);
  void AddControls(TextFrame& frame) const;
  MemoStatement& AddMemo(TextFrame& frame, efi::StringId text, efi::TextAlignment alignment);
  Status OfferToFrames(Action& action);

  TextApplication& application_;
  engine::PagePtr record_;
  const TextFrameLayoutTable& layout_;
  // By kind.
  std::array<std::unique_ptr<TextFrame>, kFrameCount> frames_;
  MemoStatement* help_ = nullptr;
};

}  // namespace zorv::textui
