#include "engine/state.h"

#include "base/protocols.h"
#include "base/singleton.h"
#include "engine/hooks.h"
#include "engine/peers.h"
#include "uefi/hii_config_routing.h"
#include "uefi/hii_database.h"
#include "uefi/hii_font.h"
#include "uefi/hii_string.h"

namespace zorv::engine {
namespace {

constexpr size_t kMaxHiiCallDepth = 10;

template <typename Protocol>
Status Locate(Protocol*& protocol) {
  if (!protocol) protocol = TRY(FindProtocol<Protocol>());
  return Status::kSuccess;
}

}  // namespace

EngineState& State() { return Singleton<EngineState>(); }

const HookTable& Hooks() {
  static constexpr HookTable kNoHooks;
  return State().hooks ? *State().hooks : kNoHooks;
}

FrontEnd& GetFrontEnd() { return State().frontEnd ? *State().frontEnd : Singleton<FrontEnd>(); }

TextFrontEnd& GetTextFrontEnd() { return State().textFrontEnd ? *State().textFrontEnd : Singleton<TextFrontEnd>(); }

Status LocateHiiProtocols() {
  EngineState& state = State();
  TRY(Locate(state.hiiFont));
  TRY(Locate(state.hiiDatabase));
  TRY(Locate(state.hiiString));
  return Locate(state.hiiConfigRouting);
}

HiiCallScope::HiiCallScope(efi::HiiHandle handle, VariableIndex variable)
    : pushed_{State().hiiCallContext.size() < kMaxHiiCallDepth} {
  if (pushed_) State().hiiCallContext.push_back({handle, variable});
}

HiiCallScope::~HiiCallScope() {
  if (pushed_) State().hiiCallContext.pop_back();
}

}  // namespace zorv::engine
