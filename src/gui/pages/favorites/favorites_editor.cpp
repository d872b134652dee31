#include "gui/pages/favorites/favorites_editor.h"

#include "engine/forms/database.h"
#include "engine/hii/strings.h"
#include "gui/controls/basic/text_icon_item.h"
#include "gui/controls/containers/vertical_list_container.h"
#include "gui/framework/nodes/per_run.h"
#include "gui/pages/advanced/advanced_mode.h"
#include "gui/pages/advanced/form_ids.h"
#include "gui/pages/favorites/favorite_list.h"
#include "gui/pages/favorites/tree_map.h"
#include "strings/favorites.h"
#include "themes/favorites.h"

namespace zorv::gui {
namespace {

using namespace themes::favorites;
using engine::ControlPtr, engine::PagePtr;

// The window is built at every opening, because drivers may have changed the forms since the last.
class FavoritesEditor {
 public:
  void Open() {
    page_ = BuildMyFavoriteWindow();
    FillFavoritesList();
    ShowPageNode(page_);
    ShowTreeMapPage(kStartTabForm);
    ShowHelp(nullptr);
  }

 private:
  struct MenuItem {
    efi::FormId form;
    NodePtr button;
  };

  NodePtr BuildMyFavoriteWindow();
  NodePtr BuildMenu();
  NodePtr BuildToolRow();
  NodePtr BuildButtonRow();
  NodePtr EditorButton(const Style& style, TextSource text, Action onPress);
  NodePtr FavoriteItem(const ControlPtr& control);

  void ShowTreeMapPage(efi::FormId form);
  void SetExpanded(bool expanded);
  void TurnTreePage(ControlCommand command) const;
  void ShowHelp(const ControlPtr& control);
  Text HelpText() const;

  void FillFavoritesList();
  void Add(const ControlPtr& control);
  void Remove(const ControlPtr& control, const GuiItemHeader* item);
  static void Close();

  NodePtr page_;
  std::vector<MenuItem> menu_;
  NodePtr treeArea_;
  NodePtr tree_;
  NodePtr expandButton_;
  NodePtr listArea_;
  NodePtr list_;
  NodePtr help_;
  ControlPtr helpSubject_;
  bool expanded_ = false;
};

NodePtr FavoritesEditor::BuildMyFavoriteWindow() {
  tree_ = nullptr;
  // For the help line, which follows the question focused in the tree.
  return Page(kWindow | style::ReportFocus, {.onEscape = Close},
              {
                  PictureBox(kDimmer),
                  PictureBox(kBand),
                  PictureBox(kBandEdge),
                  Label(kTreeHeading, str::kSetupTreeMap),
                  Label(kListHeading, str::kFavoritesHeading),
                  Group(kMenuArea, {BuildMenu()}),
                  treeArea_ = Group(kTreeArea),
                  BuildToolRow(),
                  listArea_ = Group(kListArea),
                  BuildButtonRow(),
                  PictureBox(kHelpIcon),
                  help_ = Label(kHelpText, [this] { return HelpText(); }),
              });
}

NodePtr FavoritesEditor::BuildMenu() {
  menu_.clear();
  NodePtr list = VerticalList(kMenuList);
  for (const PagePtr& page : engine::Database().pages) {
    if (!IsTabPage(*page) || page->formId == kMyFavoriteTabForm || page != FindEnginePage(page->formId)) continue;
    const auto title = [page] { return engine::HiiText(page->handle, page->title); };
    menu_.push_back({page->formId, EditorButton(kMenuItem, title, [this, page] { ShowTreeMapPage(page->formId); })});
    list->AppendChildNode(menu_.back().button);
  }
  return list;
}

NodePtr FavoritesEditor::BuildToolRow() {
  const auto label = [this] { return engine::EngineText(expanded_ ? str::kCollapseAll : str::kExpandAll); };
  return Group(kToolRow, {
                             EditorButton(kPageUpButton, Text{}, [this] { TurnTreePage(ControlCommand::kPageUp); }),
                             EditorButton(kPageDownButton, Text{}, [this] { TurnTreePage(ControlCommand::kPageDown); }),
                             expandButton_ = EditorButton(kExpandButton, Text{}, [this] { SetExpanded(!expanded_); }),
                             Label(kExpandLabel, label),
                         });
}

NodePtr FavoritesEditor::BuildButtonRow() {
  const auto recover = [this] {
    Favorites().RecoverDefaultFavorites();
    FillFavoritesList();
  };
  const auto deleteAll = [this] {
    Favorites().DeleteAllFavorites();
    FillFavoritesList();
  };
  return Group(kButtonRow, {
                               EditorButton(kRecoverButton, str::kRecoverDefault, recover),
                               EditorButton(kDeleteAllButton, str::kDeleteAll, deleteAll),
                               EditorButton(kExitButton, str::kExitEditor, Close),
                           });
}

// Every way out of the tree leads over a button, which brings the operating hints back.
NodePtr FavoritesEditor::EditorButton(const Style& style, TextSource text, Action onPress) {
  Binding binding = TextBinding(std::move(text));
  binding.onEvent = [this, onPress = std::move(onPress)](ControlEvent& event) {
    if (event.code == ControlEventCode::kActivated) onPress();
    if (event.code == ControlEventCode::kButtonFocusIn) ShowHelp(nullptr);
  };
  return Node(ControlTypeCode::kButton, style, Bind(std::move(binding)));
}

NodePtr FavoritesEditor::FavoriteItem(const ControlPtr& control) {
  const auto onEvent = [this, control](ControlEvent& event) {
    if (event.code != ControlEventCode::kActivated || !event.number()) return;
    if (*event.number() == CTextIconItem::kOpen) {
      GetAdvancedMode().ShowQuestion(*control);
    } else {
      Remove(control, event.item);
    }
  };
  return Node(ControlTypeCode::kTextIconItem, kFavoriteItem, QuestionNameItem(control, onEvent));
}

void FavoritesEditor::ShowTreeMapPage(efi::FormId form) {
  const PagePtr page = FindEnginePage(form);
  if (!page) return;
  for (const MenuItem& item : menu_) item.button->SetStyle(item.form == form ? kCurrentMenuItem : kMenuItem);
  tree_ = BuildTreeMapPage(page, {.onChoose = [this](const ControlPtr& control) { Add(control); },
                                  .onFocus = [this](const ControlPtr& control) { ShowHelp(control); }});
  treeArea_->ReplaceChildren({tree_});
  treeArea_->ApplyNodeUpdates();
  SetExpanded(false);
  tree_->Focus();
}

void FavoritesEditor::SetExpanded(bool expanded) {
  if (!tree_) return;
  expanded_ = expanded;
  tree_->view()->SendCommandToSubtree(expanded ? ControlCommand::kExpand : ControlCommand::kCollapse);
  tree_->widget()->GetInnerView()->SetPosition(0, 0);
  expandButton_->SetStyle(expanded ? kCollapseButton : kExpandButton);
  helpSubject_ = nullptr;
  page_->ApplyNodeUpdates();
}

void FavoritesEditor::TurnTreePage(ControlCommand command) const {
  if (tree_) tree_->view()->SendCommand(command);
}

void FavoritesEditor::ShowHelp(const ControlPtr& control) {
  helpSubject_ = control;
  help_->ApplyNodeUpdates();
}

Text FavoritesEditor::HelpText() const {
  return helpSubject_ ? engine::HiiText(helpSubject_->handle, helpSubject_->help)
                      : engine::EngineText(str::kTreeMapHints);
}

void FavoritesEditor::FillFavoritesList() {
  list_ = VerticalList(kList);
  for (const ControlPtr& control : Favorites().Controls()) list_->AppendChildNode(FavoriteItem(control));
  listArea_->ReplaceChildren({list_});
  listArea_->ApplyNodeUpdates();
}

void FavoritesEditor::Add(const ControlPtr& control) {
  if (!Favorites().AddFavorite(*control)) return;
  list_->AppendChildNode(FavoriteItem(control));
  list_->ApplyNodeUpdates();
  list_->widgetAs<CVerticalListContainer>()->RememberLastItem();
}

void FavoritesEditor::Remove(const ControlPtr& control, const GuiItemHeader* item) {
  if (!Favorites().RemoveFavorite(*control)) return;
  const Nodes items = list_->children();
  const auto removed = std::find_if(items.begin(), items.end(), [&](auto& each) { return each->item() == item; });
  if (removed == items.end()) return;
  const auto takesFocus = [](const NodePtr& node) { return node->Focus(); };
  const bool moved = std::any_of(removed + 1, items.end(), takesFocus) ||
                     std::any_of(std::make_reverse_iterator(removed), items.rend(), takesFocus);
  list_->RemoveChildNode(**removed);
  if (!moved && !treeArea_->Focus()) page_->Focus();
}

void FavoritesEditor::Close() {
  ShowReturnPage();
  GetAdvancedMode().MarkStale();
}

}  // namespace

void OpenFavoritesEditor() { PerRun<FavoritesEditor>().Open(); }

}  // namespace zorv::gui
