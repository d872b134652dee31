/*
 * Builds the dimmed page with its band, and holds the reference that keeps a shown dialog alive.
 * ShowDialog swaps the new page into per-run storage before it hides the old one, and CloseDialog
 * empties that storage.
 */
#include "gui/pages/dialogs/band.h"

#include "gui/framework/nodes/per_run.h"
#include "themes/dialogs.h"

namespace zorv::gui {
namespace {

struct OpenDialog {
  NodePtr page;
};

}  // namespace

NodePtr BandDialog(const Style& band, PageEvents events, const Nodes& content, const Style& page) {
  using namespace themes::dialog;
  const Style placed = kBand | band;
  NodePtr dialog = Dialog(kWholeScreen | page, std::move(events),
                          {PictureBox(kDimmer), PictureBox(placed), PictureBox(placed | kBandEdge)});
  for (const NodePtr& node : content) dialog->AppendChildNode(node);
  return dialog;
}

void ShowDialog(const NodePtr& dialog, const NodePtr& focus) {
  const NodePtr replaced = std::exchange(PerRun<OpenDialog>().page, dialog);
  // The same dialog may be shown again, and must not then be hidden.
  if (replaced && replaced != dialog) replaced->SetHidden(true);
  ShowPageNode(dialog, focus);
}

void CloseDialog(const NodePtr& dialog) {
  ShowReturnPage();
  if (NodePtr& open = PerRun<OpenDialog>().page; open == dialog) open.reset();
}

}  // namespace zorv::gui
