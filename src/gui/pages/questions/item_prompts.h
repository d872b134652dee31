// Names the items of a dynamic list of references, each after the thing it leads to.
#pragma once

#include <optional>

#include "gui/pages/questions/statement.h"

namespace zorv::gui {

// `item` is a copy of the template, whose help and destination may be set too. Nothing when the thing is gone.
std::optional<Statement> FillSpecialControlPrompt(const engine::ControlPtr& item, engine::SpecialKind kind);

}  // namespace zorv::gui
