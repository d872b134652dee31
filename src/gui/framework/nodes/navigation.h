// Which page is in front. Pages lie on a stack: showing one that is on it takes away those above, and one that covers
// the screen takes away all others. A page that is taken away keeps its controls and remembers its focus.
#pragma once

#include "gui/framework/nodes/node.h"

namespace zorv::gui {

// Brings the page to the front, up to date, and gives it the keyboard. The focus goes to `focus`, else to where it was
// when the page was last in front, else to the page's first control.
void ShowPageNode(const NodePtr& page, const NodePtr& focus = nullptr);

// The page in front, or null.
NodePtr CurrentPageNode();

// The main page, to which dialogs go back.
NodePtr ReturnPage();
void SetReturnPage(const NodePtr& page);
// While a modal page waits for the user, shows that instead: nothing else could end its loop.
void ShowReturnPage();

// Brings every page on the screen up to date, after a change of values or of the language.
void RefreshMainPages();

// Shows `page` and runs a loop of its own until `done` is set, then shows the page that was in front. Runs can nest.
void RunModalPage(const NodePtr& page, const bool& done, const NodePtr& focus = nullptr);

// While one lives, the hot keys but F12 are off. RunModalPage holds one.
class PopupScope {
 public:
  PopupScope();
  PopupScope(const PopupScope&) = delete;
  ~PopupScope();
};
bool PopupRunning();

// For a dialog that the on-screen keyboard would cover: the keyboard stays away while this page is in front.
void KeepOverlayOff(const NodePtr& page);

}  // namespace zorv::gui
