// One area of a page: a column of controls, of which it shows as many as fit and keeps one focused.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "textui/setup/controls/setup_control.h"
#include "textui/setup/frame_layout.h"

namespace zorv::textui {

class TextFrame : public EngineObject {
 public:
  TextFrame(TextApplication& application, const FrameDescriptor& descriptor)
      : application_(application), descriptor_(descriptor) {}

  const FrameDescriptor& descriptor() const { return descriptor_; }

  // kUnsupported for a type that has no control class.
  Status AddControl(engine::ControlPtr record);
  // The frame's only control, which fills it and gets its keys.
  void SetContent(std::unique_ptr<SetupControl> control);

  // Null when there is none.
  SetupControl* focused() const { return focus_ ? controls_[*focus_].get() : nullptr; }
  bool busy() const { return focused() && focused()->editing(); }
  void FocusFirstControl();
  void FocusQuestion(efi::QuestionId id);

  Status Draw() override;
  Status HandleAction(Action& action) override;

 private:
  enum Direction { kUp = -1, kDown = 1 };

  bool isList() const { return descriptor_.kind == FrameKind::kMain; }
  int count() const { return static_cast<int>(controls_.size()); }
  // The visible control at that end of the frame.
  int& Edge(Direction direction) { return direction == kDown ? lastVisible_ : firstVisible_; }
  static Direction Opposite(Direction direction) { return direction == kDown ? kUp : kDown; }

  void MeasureControls();
  int RowsBefore(int index) const;
  std::optional<int> NextShown(int index, Direction direction) const;
  // Makes that control the visible one at one end, and fills the frame from there in the direction.
  void FillFrom(int index, Direction direction);
  void LayOut();
  void DrawList();

  bool Focus(int index);
  void DropFocus();
  // Focuses the first visible control, from `index` on, that takes the focus.
  bool FocusVisible(int index, Direction direction);
  Status MoveFocus(Direction direction);
  // Returns whether anything scrolled.
  bool Page(Direction direction);
  Status Navigate(ControlAction meaning);

  TextApplication& application_;
  FrameDescriptor descriptor_;
  std::vector<std::unique_ptr<SetupControl>> controls_;
  // For each control as last measured; 0 for one that its condition hides.
  std::vector<int> rows_;
  std::optional<int> focus_;
  int firstVisible_ = 0;
  int lastVisible_ = 0;
};

}  // namespace zorv::textui
