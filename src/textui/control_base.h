// The two roots of the text screen's classes: whatever draws and takes actions, and whatever also has a place.
#pragma once

#include "textui/action.h"
#include "textui/cells.h"

namespace zorv::textui {

class EngineObject {
 public:
  EngineObject() = default;
  EngineObject(const EngineObject&) = delete;
  EngineObject& operator=(const EngineObject&) = delete;
  virtual ~EngineObject() = default;

  // Draws into the screen buffer and marks the rows; the owner flushes.
  virtual Status Draw() { return Status::kSuccess; }
  // kUnsupported leaves the action to someone else.
  virtual Status HandleAction(Action&) { return Status::kUnsupported; }
};

class ControlBase : public EngineObject {
 public:
  const CellRect& area() const { return area_; }
  void SetPosition(int column, int row) { area_ = {column, row, area_.width, area_.height}; }
  void SetDimensions(int width, int height) { area_ = {area_.column, area_.row, width, height}; }

  Attribute foreground() const { return foreground_; }
  Attribute background() const { return background_; }
  Attribute colors() const { return foreground_ | background_; }
  void SetColors(Attribute colors) {
    foreground_ = colors & kForegroundMask;
    background_ = colors & kBackgroundMask;
  }
  // A half that is 0 stays as it is.
  void SetAttributes(Attribute foreground, Attribute background) {
    if (foreground != kKeepAttribute) foreground_ = foreground;
    if (background != kKeepAttribute) background_ = background;
  }

 private:
  CellRect area_;
  Attribute foreground_ = kKeepAttribute;
  Attribute background_ = kKeepAttribute;
};

}  // namespace zorv::textui
