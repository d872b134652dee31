// A node of the view tree: a rectangle with a cached surface, drawn and operated by its delegate widget.
//
// Lifetimes. A view owns its children, its delegate, its layout and its listeners. Remove() takes a subtree out of the
// world at once: weak references to it turn null, and its listeners, animations, countdowns and reports stop. Its
// memory is freed only at the end of the main loop's pass, when no handler can be running. So a callback may remove
// its own control, rebuild the page or run a modal loop, and `this` is still good when it returns.
#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "engine/control_action.h"
#include "gfx/paint.h"
#include "gui/framework/view/view_ref.h"
#include "gui/framework/view/view_types.h"

namespace zorv::gfx {
class Bitmap;
}

namespace zorv::gui {

class CDeferredCall;
class CLayout;
class COffscreenSurface;
class CWidget;

using engine::ControlAction;

// The decoded picture; null when it cannot be had.
std::shared_ptr<const gfx::Bitmap> LoadImage(ImageRef image);

class CView {
 public:
  // Follows the sibling links as they are at each step, so the loop's body may change the tree.
  struct ChildIterator {
    CView* view;

    CView& operator*() const { return *view; }
    void operator++() { view = view->nextSibling(); }
    bool operator==(const ChildIterator&) const = default;
    ChildIterator begin() const { return *this; }
    ChildIterator end() const { return {nullptr}; }
  };

  // A view without a parent, which belongs to its creator.
  CView();
  CView(const CView&) = delete;
  CView& operator=(const CView&) = delete;
  ~CView();

  // --- Tree. Later siblings lie on top.

  CView* parent() const { return parent_; }
  CView* firstChild() const { return children_.empty() ? nullptr : children_.front().get(); }
  CView* lastChild() const { return children_.empty() ? nullptr : children_.back().get(); }
  CView* nextSibling() const;
  CView* previousSibling() const;
  ChildIterator children() const { return {firstChild()}; }
  bool IsInside(const CView& ancestor) const;

  // Appends a plain view. Widgets are made with Create<>().
  CView& AddChild();
  void RemoveChild(CView& child);
  void Remove();
  bool removed() const { return *self_ == nullptr; }

  void BringToFront();
  void SendToBack();
  // Undoes BringToFront and SendToBack among the children, then lays them out.
  void RestoreChildOrder();
  // Makes this the children's lasting order; it must name each of them once.
  void SetChildOrder(std::span<CView* const> order);

  uintptr_t id() const { return id_; }
  void SetId(uintptr_t id) { id_ = id; }
  CView* FindById(uintptr_t id);

  CWidget* delegate() const { return delegate_; }
  // The nearest ancestor that has a delegate.
  CView* enclosingWidgetView() const;

  // --- Geometry. x and y are relative to the anchor, which is the parent unless another is set.

  int x() const { return position_.x; }
  int y() const { return position_.y; }
  int width() const { return width_; }
  int height() const { return height_; }
  int absX() const { return absolute_.x; }
  int absY() const { return absolute_.y; }
  // In screen pixels.
  Rect bounds() const { return Rect::At(absX(), absY(), width_, height_); }
  bool IntersectsScreen() const;

  // Each tells the listeners and the delegate even when the value stays the same.
  void SetX(int x);
  void SetY(int y);
  void SetWidth(int width);
  void SetHeight(int height);
  void SetPosition(int x, int y);
  void SetSize(int width, int height);

  void SetAnchor(CView* anchor);
  // The anchor of the children added from now on.
  void SetChildAnchor(CView* anchor) { childAnchor_ = anchor; }

  void SetHorizontalAlignment(Align alignment);
  void SetVerticalAlignment(Align alignment);
  int marginX() const { return margin_.x; }
  int marginY() const { return margin_.y; }
  void SetMarginX(int margin) { margin_.x = margin; }
  void SetMarginY(int margin) { margin_.y = margin; }

  // Clockwise degrees about the pivot, which is relative to the view.
  int rotation() const { return rotation_; }
  Point pivot() const { return pivot_; }
  void SetRotation(int degrees);
  void SetPivot(Point pivot);

  // Moves the view by the least that brings it inside the nearest clipping ancestor.
  void ScrollIntoView();
  void SetRevealOnResize(bool on) { revealOnResize_ = on; }

  // --- Layout

  template <class Layout>
  Layout& SetLayout(std::unique_ptr<Layout> layout) {
    Layout& kept = *layout;
    AdoptLayout(std::move(layout));
    return kept;
  }
  CLayout* layout() const { return layout_.get(); }
  void Layout();
  // Fits the view to its visible children, as far as the three flags below ask.
  void AutoSize();
  void AutoSizeAndLayout(bool relayout);

  bool autoSize() const { return autoSize_; }
  bool autoWidth() const { return autoWidth_; }
  bool autoHeight() const { return autoHeight_; }
  void SetAutoSize(bool on) { autoSize_ = on; }
  void SetAutoWidth(bool on) { autoWidth_ = on; }
  void SetAutoHeight(bool on) { autoHeight_ = on; }
  void SetAutoWidthExtra(int extra) { autoWidthExtra_ = extra; }

  // A floating view's moves do not lay its parent out, and box and flow layouts leave it where it is.
  bool floating() const { return floating_; }
  void SetFloating(bool on) { floating_ = on; }

  // Runs once at the end of a pass in which an event of the mask (see ViewEvent) occurred. The view keeps the function,
  // so what it captures must be the view's own widget or an enclosing one.
  void AddListener(uint32_t mask, std::function<void()> listener);
  void Broadcast(uint32_t event);

  // --- Appearance

  bool visible() const { return visible_; }
  void SetVisible(bool on);
  uint8_t alpha() const { return alpha_; }
  void SetAlpha(uint8_t alpha);
  Color backgroundColor() const { return background_; }
  void SetBackgroundColor(Color color);
  // The colour of a label's text; a new view takes its parent's.
  Color foregroundColor() const { return foreground_; }
  void SetForegroundColor(Color color);

  // The image is stretched over the view, while it is shown.
  const std::shared_ptr<const gfx::Bitmap>& backgroundImage() const { return image_; }
  bool backgroundShown() const { return imageShown_; }
  void SetBackgroundImage(ImageRef image);
  void SetBackgroundImage(std::shared_ptr<const gfx::Bitmap> image);
  void SetBackgroundImagePath(std::string_view path);
  void SetBackgroundShown(bool on);
  void ShowBackgroundImage(ImageRef image);

  // Limits the children's drawing and hits to the view.
  bool clips() const { return clips_; }
  void SetClip(bool on);

  // The layers of an element's frame. On a label, the shadow is a glow behind the text.
  bool shadow() const { return shadow_; }
  bool border() const { return border_; }
  bool fill() const { return fill_; }
  void SetShadow(bool on);
  void SetBorder(bool on);
  void SetFill(bool on);

  // A margin around the view that is recomposed with it; 0 for none.
  int glowSize() const { return glowSize_; }
  void SetGlowSize(int size);
  gfx::BlurStyle glowStyle() const { return glowStyle_; }
  void SetGlowStyle(gfx::BlurStyle style) { glowStyle_ = style; }

  void SetScale(float scale);
  // Null for none.
  void SetColorMatrix(const gfx::ColorMatrix* matrix);
  void SetBlurBehind(bool on);
  // Flattens the subtree into one bitmap for as long as nothing in it changes.
  void SetCacheSubtree(bool on);
  // Only a view that paints has a surface. Giving it a colour, an image or a frame switches this on.
  void SetPaints(bool on) { paints_ = on; }
  // Does not clear the surface before rendering.
  void SetKeepContents(bool on) { keepContents_ = on; }
  // Null while the view has nothing to show.
  const COffscreenSurface* surface() const { return surface_.get(); }
  // For drawing pixels directly; keeps the contents from then on.
  gfx::Bitmap& GetSurfacePixels();

  // Asks for the view to be rendered again.
  void Redraw();
  bool dirty() const { return dirty_; }
  // Asks for the screen area of the view and its descendants to be composed again.
  void InvalidateRect();

  // --- Focus and commands

  bool focusable() const { return focusable_; }
  bool enabled() const { return enabled_; }
  bool keysToNextMember() const { return keysToNextMember_; }
  void SetFocusable(bool on) { focusable_ = on; }
  void SetEnabled(bool on) { enabled_ = on; }
  void SetKeysToNextMember(bool on) { keysToNextMember_ = on; }

  // The descendant through which the focus last entered.
  CView* focusMemory() const { return focusMemory_; }
  void SetFocusMemory(CView* view) { focusMemory_ = view; }
  // Searches `start` (which may be null), its descendants and its later or earlier siblings. A view that remembers a
  // focus is searched from there first.
  static CView* FindFirstFocusable(CView* start);
  static CView* FindLastFocusable(CView* start);

  // Marks the view at the end of the chain of focus memories, so that it can stay lit when the focus goes elsewhere.
  void UpdateFocusMark();
  void SetTracksFocusMark(bool on) { tracksFocusMark_ = on; }
  bool marked() const { return marked_; }

  void SendCommand(ControlCommand command);
  void SendCommandUp(ControlCommand command);
  void SendCommandToSubtree(ControlCommand command);

  // --- Input, handed to the delegate

  bool pointerTarget() const { return pointerTarget_; }
  void SetPointerTarget(bool on) { pointerTarget_ = on; }
  // The deepest, topmost view at a screen position.
  CView* HitTest(Point point, bool targetsOnly);

  // Without a delegate, presses, releases, entering and leaving go on to the parent.
  void Deliver(PointerAction action, Point screen, CView* target);

  bool OnKey(ControlAction action);
  void OnFocusIn();
  void OnFocusOut();
  void OnTick();

 private:
  friend class CWidget;
  friend class CWindowManager;
  friend class Compositor;
  friend class ViewRef;

  struct Listener {
    uint32_t mask;
    std::unique_ptr<CDeferredCall> call;
  };

  void Retire();
  void RelayoutParent();
  template <class Change>
  void ChangeArea(Change change);
  void Renumber();
  void MoveChild(CView& child, size_t index);
  void AdoptLayout(std::unique_ptr<CLayout> layout);
  void Arrange();
  void Move(Point position, ViewEvent event);
  void Resize(int width, int height, ViewEvent event);
  void UpdateAbsolutePosition();
  void ApplyAlignment();
  void SetLayer(bool& layer, bool on);
  void ReleaseSurfaces();
  Rect coveredArea() const;
  Rect AreaInParent(const Rect& area) const;
  static CView* FindFocusable(CView* start, bool forwards);

  std::shared_ptr<CView*> self_;
  CView* parent_ = nullptr;
  size_t index_ = 0;
  size_t rank_ = 0;  // The place among the siblings that RestoreChildOrder returns to.
  size_t nextRank_ = 0;
  uintptr_t id_ = 0;

  // The delegate is known from the start of its construction and owned from the end of it.
  CWidget* delegate_ = nullptr;
  std::unique_ptr<CLayout> layout_;
  std::vector<std::unique_ptr<CView>> children_;
  std::unique_ptr<CWidget> ownedDelegate_;
  std::vector<Listener> listeners_;

  ViewRef anchor_;
  ViewRef childAnchor_;
  ViewRef focusMemory_;
  ViewRef markedDescendant_;

  Point position_;
  Point absolute_;
  Point margin_;
  Point pivot_;
  int width_ = 0;
  int height_ = 0;
  int rotation_ = 0;
  int glowSize_ = 0;
  int autoWidthExtra_ = 0;
  float scale_ = 1;
  Color background_ = 0;
  Color foreground_ = 0;
  Align horizontalAlignment_ = Align::kNone;
  Align verticalAlignment_ = Align::kNone;
  gfx::BlurStyle glowStyle_ = gfx::BlurStyle::kNormal;
  uint8_t alpha_ = gfx::kOpaque;

  std::shared_ptr<const gfx::Bitmap> image_;
  std::unique_ptr<gfx::ColorMatrix> colorMatrix_;
  std::unique_ptr<COffscreenSurface> surface_;
  std::unique_ptr<COffscreenSurface> subtreeCache_;

  bool visible_ = true;
  bool border_ = true;
  bool fill_ = true;
  bool shadow_ = false;
  bool imageShown_ = false;
  bool clips_ = false;
  bool paints_ = false;
  bool keepContents_ = false;
  bool blurBehind_ = false;
  bool cacheSubtree_ = false;
  bool dirty_ = true;
  bool rendered_ = false;  // The subtree may hold surfaces.

  bool autoSize_ = false;
  bool autoWidth_ = false;
  bool autoHeight_ = false;
  bool floating_ = false;
  bool revealOnResize_ = false;
  bool arranging_ = false;
  bool settingWidth_ = false;
  bool settingHeight_ = false;
  bool autoSizePending_ = false;

  bool focusable_ = false;
  bool enabled_ = false;
  bool keysToNextMember_ = false;
  bool tracksFocusMark_ = false;
  bool marked_ = false;
  bool pointerTarget_ = false;
};

}  // namespace zorv::gui
