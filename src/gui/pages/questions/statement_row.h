// The row of one statement, as the pages of Advanced Mode and the My Favorite tab show it.
#pragma once

#include "gui/pages/questions/statement.h"

namespace zorv::gui {

// `onFocus` learns when the focus enters and leaves the row.
NodePtr BuildStatementRow(const Statement& statement, std::function<void(bool inside)> onFocus);

}  // namespace zorv::gui
