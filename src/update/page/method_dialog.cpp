#include "update/page/method_dialog.h"

#include "gui/pages/dialogs/band.h"
#include "gui/pages/drives/tool_screen.h"
#include "strings/qx_flash.h"
#include "themes/qx_flash.h"
#include "update/internet/internet_update.h"

namespace zorv::update {

UpdateMethodDialog::UpdateMethodDialog(const gui::Action& onStorage) {
  using namespace gui;
  using namespace themes::qx_flash;
  const auto storage = [this, onStorage] {
    choice_.Reset();
    onStorage();
  };
  const auto internet = [this] {
    if (!EnsureNetworkStackEnabled()) return;
    choice_.Reset();
    ShowReturnPage();
    StartInternetUpdate();
  };
  page_ = BandDialog(kMethodBand, {.onEscape = onStorage, .onKey = SwallowHotKeys},
                     {
                         Label(kMethodTitle, str::kMethodTitle),
                         Label(kMethodText, str::kMethodQuestion),
                         choice_.AddMethod(kStorageMethod, str::kViaStorage, storage),
                         choice_.AddMethod(kInternetMethod, str::kViaInternet, internet),
                         Button(kMethodNext, str::kNext, [this] { choice_.Next(); }),
                     });
}

}  // namespace zorv::update
