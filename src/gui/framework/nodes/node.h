// Every page and dialog is a tree of nodes. A node names a control, its style and the item behind it; it makes the
// control when it is first needed and keeps it in step with the item.
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "gui/framework/nodes/item.h"
#include "gui/framework/nodes/widget_factory.h"
#include "gui/framework/widgets/style.h"

namespace zorv::gui {

class GuiNode;

// A node lives while its parent or its page's owner holds it, and until any event it is handling has returned. Its
// control leaves the screen with it.
using NodePtr = std::shared_ptr<GuiNode>;
using Nodes = std::vector<NodePtr>;

class GuiNode : public std::enable_shared_from_this<GuiNode> {
 public:
  GuiNode(ControlTypeCode type, const Style& style, std::shared_ptr<GuiItemHeader> item);
  GuiNode(const GuiNode&) = delete;
  ~GuiNode();

  GuiItemHeader* item() const { return item_.get(); }
  GuiNode* parent() const { return parent_; }
  const Nodes& children() const { return children_; }
  const GuiNode& root() const { return parent_ ? parent_->root() : *this; }

  // Null until the node has been shown, and for a node without a control.
  CView* view() const { return view_; }
  CControl* widget() const { return ControlOf(view_); }
  // The caller knows the class from the node's type code.
  template <class Control>
  Control* widgetAs() const {
    return static_cast<Control*>(widget());
  }

  // A null child is left out. New children get their controls at the next ApplyNodeUpdates.
  void AppendChildNode(NodePtr child);
  void RemoveChildNode(const GuiNode& child);
  void ReplaceChildren(const Nodes& children);

  // Calls `visit` on this node and then on each descendant that is not hidden.
  void ForEachShown(const std::function<void(GuiNode&)>& visit);

  // Makes the missing controls of the subtree, and gives each whatever has changed in its item.
  void ApplyNodeUpdates();
  void DestroyNodeWidgets();
  void SetStyle(const Style& style);

  // A hidden subtree is not drawn, refreshed or reached by the focus.
  bool hidden() const { return hidden_; }
  void SetHidden(bool hidden);

  // From the next update on the control is grayed, whatever its item says.
  void GrayOut() { grayed_ = true; }

  // Gives the keyboard focus to this node's control or, for a container, to the one in it that had it last or else its
  // first. Says whether there was one.
  bool Focus() const;

  // For the root of a page: nothing shows through it, so the pages under it need not be drawn.
  bool coversScreen() const { return coversScreen_; }
  void SetCoversScreen() { coversScreen_ = true; }

 private:
  CView* innerView() const;
  void CreateWidget();
  void Dispatch(ControlEvent& event);
  void PushContent(CControl& control);
  void Update(bool takesKeys);

  ControlTypeCode type_;
  Style style_;
  std::shared_ptr<GuiItemHeader> item_;
  GuiNode* parent_ = nullptr;
  Nodes children_;
  ViewRef view_;
  // What the control was last given; nothing when it may show something else by now.
  std::optional<ControlResource> shownResource_;
  std::optional<ValueData> shownValue_;
  std::optional<ControlState> shownState_;
  bool hidden_ = false;
  bool grayed_ = false;
  bool coversScreen_ = false;
};

NodePtr Node(ControlTypeCode type, const Style& style, std::shared_ptr<GuiItemHeader> item = nullptr,
             const Nodes& children = {});

}  // namespace zorv::gui
