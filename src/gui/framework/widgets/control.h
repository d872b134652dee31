// The base of all controls and containers: state, hover and focus, the link to the node tree, and the themed look.
#pragma once

#include <memory>
#include <optional>

#include "gui/framework/widgets/control_event.h"
#include "gui/framework/widgets/control_value.h"
#include "gui/framework/widgets/element.h"
#include "gui/framework/widgets/properties.h"

namespace zorv::gui {

class CAnimation;

enum class ControlState : uint8_t { kNormal, kGrayed, kSuppressed };

// What the styles applied so far say, over the defaults. A colour of 0 means "keep the one that is there".
struct ControlTheme {
  PerLook<Color> text{.normal = 0xFF404040};
  PerLook<Color> background;
  PerLook<Color> border{.focused = 0xFFF2B700, .hovered = 0xFFF2B700};
  PerLook<Color> fill{.normal = 0x33FFFFFF, .focused = 0x33FFFFFF, .grayed = 0x0CFFFFFF, .hovered = 0x33FFFFFF};
  Color markedText = 0;
  PerLook<ImageRef> picture;
  PerLook<ImageRef> icon;
  const Guid* font = nullptr;
  // In screen pixels; 0 when not given.
  int textSize = 0;
};

enum class SlideEdge : uint8_t { kLeading, kTrailing };

// Scrolls `content` until an edge of `child` lies `margin` pixels inside the same edge of `viewport`.
struct Slide {
  CView& content;
  const CView& child;
  const CView& viewport;
  int margin = 0;
  Axis axis = Axis::kVertical;
  SlideEdge edge = SlideEdge::kLeading;
};

class CControl : public CElement {
 public:
  explicit CControl(CView& parent);
  ~CControl() override;

  CControl* asControl() override { return this; }

  // An override calls this first, then reads its own properties.
  virtual void ApplyProperties(const Style& style);
  // For a control that themes its parts. A change shows with the next PickStateColours.
  ControlTheme& theme() { return theme_; }
  const ControlTheme& theme() const { return theme_; }

  // The node tree sets resource, value type, value, focusability and state, in that order.
  virtual void SetResource(ControlResource resource);
  virtual void SetValueType(ValueTypeCode type);
  virtual void SetValueData(ValueData value);
  void SetFocusable(bool on) { view().SetFocusable(on); }
  // Hides the view when suppressed, and enables it only when normal.
  virtual void SetState(ControlState state);
  // Joins the focus group if focusable, or brings the membership in line with the state.
  void RegisterFocus();

  const ControlResource& resource() const { return resource_; }
  ValueTypeCode valueType() const { return valueType_; }
  const ValueData& valueData() const { return valueData_; }
  ControlState state() const { return state_; }
  // Neither grayed nor suppressed.
  bool operable() const { return state_ == ControlState::kNormal; }

  GuiItemHeader* userValue() const { return userValue_; }
  void SetUserValue(GuiItemHeader* item) { userValue_ = item; }
  void SetCallback(ControlCallback callback);
  // For a control that is a part of another: it reports as if it had a user value.
  void SetOwnerCallback(ControlCallback callback);

  bool hovered() const { return hovered_; }
  bool focused() const { return focused_; }
  bool marked() const { return marked_; }
  void SetMarked(bool on) { marked_ = on; }
  // Looks grayed while it stays operable.
  bool grayedLook() const { return grayedLook_; }
  void SetGrayedLook(bool on) { grayedLook_ = on; }
  // By state, hover and focus, in that order of rank; grayedLook() plays no part.
  Look look() const;
  // The base colours the frame.
  virtual void PickStateColours();

  // Where the node tree puts the control's children.
  virtual CView* GetInnerView() { return nullptr; }
  // What Enter or a click does.
  virtual void Activate() {}

  void OnPointerEnter(const PointerEvent& event) override;
  void OnPointerLeave(const PointerEvent& event) override;
  // Turns the navigation keys into commands for the enclosing control.
  bool OnKey(ControlAction action) override;
  void OnFocusIn() override;
  void OnFocusOut() override;
  void OnCommand(ControlCommand command) override;
  void UpdateMark() override;

 protected:
  bool hasCallback() const { return callback_ != nullptr; }
  bool hasUserValue() const { return userValue_ != nullptr || ownerListens_; }
  // The condition of most reports: a callback, a user value and a focusable view.
  bool CanReport() const;
  // Calls the callback, if there is one and the control is still in the tree.
  void Report(ControlEventCode code, EventValue value = {});
  void Report(ControlEvent& event);

  // Change the flags without telling anybody.
  void SetHovered(bool on) { hovered_ = on; }
  void SetFocused(bool on) { focused_ = on; }

  // A container's part in kFocusEntered: remembers where the focus came in and passes the news on.
  void RecordFocusPath();

  // Over 100 ms.
  void StartSlide(const Slide& slide);
  // At once.
  void PrepareSlide(const Slide& slide);
  // Jumps to the end of a running slide, so that positions can be measured.
  void FinishSlide();

 private:
  ControlTheme theme_;
  ControlResource resource_;
  ValueData valueData_;
  ControlCallback callback_;
  GuiItemHeader* userValue_ = nullptr;
  std::unique_ptr<CAnimation> slide_;
  ValueTypeCode valueType_ = ValueTypeCode::kNone;
  ControlState state_ = ControlState::kNormal;
  bool ownerListens_ = false;
  bool hovered_ = false;
  bool focused_ = false;
  bool marked_ = false;
  bool grayedLook_ = false;
};

}  // namespace zorv::gui
