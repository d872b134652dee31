#include "driver/form_browser.h"

#include "base/event.h"
#include "base/protocols.h"
#include "engine/form_browser.h"
#include "engine/forms/form_sets.h"
#include "engine/peers.h"
#include "engine/post_screen_client.h"
#include "engine/state.h"
#include "engine/variables/cache.h"
#include "post/console.h"
#include "post/flow/post_keys.h"
#include "post/post_state.h"
#include "post/screen/post_screen.h"
#include "post/screen/version.h"
#include "textui/sign_on.h"
#include "uefi/system_table.h"
#include "uefi/text_input.h"

namespace zorv::driver {
namespace {

Status ShowFormSets(engine::SendFormRequest request) {
  if (engine::EditCache().empty()) TRY(engine::LoadVariableCache());
  DropToApplicationTpl();
  textui::FormatSignOnStrings(post::FormatBiosVersionString);
  post::ResetConsoleInput();
  post::StopPostKeyTimer();

  const ScopedValue keepRequest{engine::State().enterSetupRequested, engine::State().enterSetupRequested};
  const ScopedValue onlyThese{engine::CurrentSendForm(), std::move(request)};
  return post::Post().runGraphicalSetup ? post::Post().runGraphicalSetup() : Status::kNotFound;
}

Status EFIAPI SendForm(efi::FormBrowser2Protocol*, const efi::HiiHandle* handles, size_t handleCount,
                       const Guid* formSetGuid, efi::FormId, const efi::ScreenDescriptor*, efi::BrowserActionRequest*) {
  if (engine::State().graphicalSetupActive || engine::GetTextFrontEnd().HasApplication()) {
    IgnoreError(engine::ShowMessageBox(u"SendForm Unsupported",
                                       u"SendForm Not suppored Nestedly or from Valid Setup Context!"));
    return Status::kUnsupported;
  }
  if (!handles || handleCount == 0) return Status::kInvalidParameter;
  if (!engine::State().postScreenReady) post::InitPostScreen();

  engine::SendFormRequest request;
  if (formSetGuid) request.formSetGuid = *formSetGuid;
  for (const efi::HiiHandle handle : std::span{handles, handleCount}) {
    if (engine::ExportFormPackage(handle)) request.handles.push_back(handle);
  }
  return request.handles.empty() ? Status::kNotFound : ShowFormSets(std::move(request));
}

}  // namespace

efi::FormBrowser2Protocol& FormBrowserInterface() {
  static efi::FormBrowser2Protocol browser{SendForm, engine::BrowserCallback};
  return browser;
}

Status InstallFormBrowser(Handle handle) {
  const std::vector<Handle> others = LocateHandles<efi::FormBrowser2Protocol>();
  if (auto* other = others.empty() ? nullptr : HandleProtocol<efi::FormBrowser2Protocol>(others.front())) {
    IgnoreError(UninstallProtocol(*other, others.front()));
  }
  return InstallProtocol(FormBrowserInterface(), handle).status();
}

}  // namespace zorv::driver
