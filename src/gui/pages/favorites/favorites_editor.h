// The window in which the user picks favourites: the tabs on the left, the questions of one of them in the middle, and
// the favourites on the right.
#pragma once

namespace zorv::gui {

// Opens over Advanced Mode.
void OpenFavoritesEditor();

}  // namespace zorv::gui
