#include "gui/framework/nodes/node.h"

#include "gui/framework/application.h"
#include "gui/framework/input/focus_group.h"
#include "gui/framework/nodes/navigation.h"
#include "gui/framework/screen/main_window.h"

namespace zorv::gui {
namespace {

bool CanBeOperated(ControlTypeCode type) {
  using enum ControlTypeCode;
  constexpr ControlTypeCode kOperable[] = {kButton,       kCheckBox,  kListBox,        kEditBox, kDropDown,
                                           kDateField,    kTimeField, kSelectableItem, kClock,   kImageButton,
                                           kTextIconItem, kTreeNode,  kFanCurveChart};
  return std::find(std::begin(kOperable), std::end(kOperable), type) != std::end(kOperable);
}

template <class T>
bool Differs(std::optional<T>& shown, const T& wanted) {
  if (shown == wanted) return false;
  shown = wanted;
  return true;
}

}  // namespace

NodePtr Node(ControlTypeCode type, const Style& style, std::shared_ptr<GuiItemHeader> item, const Nodes& children) {
  auto node = std::make_shared<GuiNode>(type, style, std::move(item));
  node->ReplaceChildren(children);
  return node;
}

GuiNode::GuiNode(ControlTypeCode type, const Style& style, std::shared_ptr<GuiItemHeader> item)
    : type_(type), style_(style), item_(std::move(item)) {}

GuiNode::~GuiNode() {
  DestroyNodeWidgets();
  ReplaceChildren({});
}

void GuiNode::AppendChildNode(NodePtr child) {
  if (!child) return;
  ASSERT(!child->parent_);
  child->parent_ = this;
  children_.push_back(std::move(child));
}

void GuiNode::RemoveChildNode(const GuiNode& child) {
  const auto found = std::find_if(children_.begin(), children_.end(), [&](auto& each) { return each.get() == &child; });
  if (found == children_.end()) return;
  const NodePtr removed = *found;
  children_.erase(found);
  removed->DestroyNodeWidgets();
  removed->parent_ = nullptr;
}

void GuiNode::ReplaceChildren(const Nodes& children) {
  while (!children_.empty()) RemoveChildNode(*children_.back());
  for (const NodePtr& child : children) AppendChildNode(child);
}

void GuiNode::ForEachShown(const std::function<void(GuiNode&)>& visit) {
  if (hidden_) return;
  visit(*this);
  // A visit may call a driver, which may have the children replaced.
  for (const NodePtr& child : Nodes{children_}) child->ForEachShown(visit);
}

CView* GuiNode::innerView() const { return widget() ? widget()->GetInnerView() : view(); }

void GuiNode::CreateWidget() {
  CView* parentView = parent_ ? parent_->innerView() : &GetMainWindow().view();
  if (!parentView) return;
  shownResource_.reset();
  shownValue_.reset();
  shownState_.reset();
  if (type_ == ControlTypeCode::kBareView) {
    view_ = &parentView->AddChild();
    view_->SetSize(GetMainWindow().view().width(), GetMainWindow().view().height());
    return;
  }
  CControl* control = WidgetFactory(type_, *parentView);
  if (!control) return;
  view_ = &control->view();
  control->SetUserValue(item());
  if (!style_.empty()) control->ApplyProperties(style_);
  if (item_ && item_->WantsEvents()) {
    control->SetCallback([node = weak_from_this()](ControlEvent& event) {
      if (const NodePtr alive = node.lock()) alive->Dispatch(event);
    });
  }
}

void GuiNode::Dispatch(ControlEvent& event) {
  // The control shows the user's entry now, which the item may refuse or alter.
  if (event.code == ControlEventCode::kActivated || event.code == ControlEventCode::kClosed) shownValue_.reset();
  item_->OnEvent(event);
}

void GuiNode::PushContent(CControl& control) {
  const bool first = !shownState_;
  if (item_) {
    ControlResource resource = item_->Resource();
    if (Differs(shownResource_, resource) && !(first && resource == ControlResource{})) {
      control.SetResource(std::move(resource));
      shownValue_.reset();
    }
  }
  if (item_ && item_->ValueType() != ValueTypeCode::kNone) {
    if (ValueData value = item_->Value(); Differs(shownValue_, value)) {
      control.SetValueType(item_->ValueType());
      control.SetValueData(std::move(value));
    }
  }
  if (first) control.SetFocusable(item_ && item_->TakesFocus() && CanBeOperated(type_));
  const ControlState state = grayed_ ? ControlState::kGrayed : item_ ? item_->State() : ControlState::kNormal;
  if (Differs(shownState_, state)) control.SetState(state);
}

void GuiNode::Update(bool takesKeys) {
  if (hidden_) return;
  if (!view_) CreateWidget();
  if (CControl* control = widget()) {
    PushContent(*control);
    if (takesKeys) control->RegisterFocus();
  }
  for (const NodePtr& child : Nodes{children_}) child->Update(takesKeys);
}

void GuiNode::ApplyNodeUpdates() {
  for (const GuiNode* above = parent_; above; above = above->parent_) {
    if (above->hidden_) return;
  }
  Update(&root() == CurrentPageNode().get());
}

void GuiNode::DestroyNodeWidgets() {
  if (view_) view_->Remove();
}

void GuiNode::SetStyle(const Style& style) {
  style_ = style;
  if (CControl* control = widget()) {
    control->ApplyProperties(style_);
    control->PickStateColours();
    shownValue_.reset();
  }
}

void GuiNode::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  if (hidden && &root() == CurrentPageNode().get()) {
    ForEachShown([](GuiNode& node) {
      if (node.view_ && node.view_->focusable()) GetFocusGroup().AddOrUpdate(*node.view_, false);
    });
  }
  hidden_ = hidden;
  if (view_) view_->SetVisible(!hidden && shownState_ != ControlState::kSuppressed);
}

bool GuiNode::Focus() const {
  CView* target = CView::FindFirstFocusable(view_);
  // The search goes on to the view's later siblings.
  if (!target || (target != view_ && !target->IsInside(*view_))) return false;
  GetApplication().SetKeyboardFocus(target);
  return true;
}

}  // namespace zorv::gui
