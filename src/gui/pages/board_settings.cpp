#include "gui/pages/board_settings.h"

#include "base/variables.h"
#include "engine/variables/cache.h"

namespace zorv::gui {
namespace {

constexpr VariableName kBoardItemControl{u"SIBoardItemControl", "0024FD50-3BC1-436C-BDDD-2C92515C1285"_guid};

}  // namespace

uint8_t ReadSetupByte(SetupByte offset) {
  return engine::ReadEditNumber<uint8_t>(engine::slot::kSetup, ToUnderlying(offset));
}

bool ReadBoardItem(BoardItem item) { return GetVariableByte(kBoardItemControl, ToUnderlying(item)).valueOr(0) != 0; }

}  // namespace zorv::gui
