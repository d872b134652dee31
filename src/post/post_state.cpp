#include "post/post_state.h"

#include "base/singleton.h"

namespace zorv::post {
namespace {

constexpr VariableName kBootFlowVariable{u"BootFlow", "EF152FB4-7B2F-427D-BDB4-7E0A05826E64"_guid};

}  // namespace

PostState& Post() { return Singleton<PostState>(); }

BootFlow ReadBootFlow() { return GetVariableAs<BootFlow>(kBootFlowVariable).valueOr(BootFlow::kNormal); }

void WriteBootFlow(BootFlow flow) {
  IgnoreError(SetVariable(kBootFlowVariable, efi::kVariableBootService, BytesOf(flow)));
}

void ClearBootRequest() {
  Post().bootRequest = BootFlow::kNormal;
  WriteBootFlow(BootFlow::kNormal);
}

}  // namespace zorv::post
