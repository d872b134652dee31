#include "driver/graphical_services.h"

#include "gui/framework/screen/window_manager.h"
#include "gui/pages/dialogs/edit_box_popup.h"
#include "gui/pages/drives/profile_screen.h"

namespace zorv::driver {
namespace {

bool PagesCanShow() { return gui::GetWindowManager().root() != nullptr; }

void* EFIAPI ShowGuiEditBox(efi::HiiHandle strings, efi::StringId title, efi::StringId prompt, char16_t* text,
                            uint64_t maxLength) {
  if (PagesCanShow()) gui::ShowEditBox(strings, title, prompt, text, maxLength);
  return nullptr;
}

Status EFIAPI RunProfileScreen(efi::ProfileCallback callback) {
  return PagesCanShow() ? gui::RunProfileScreen(callback) : Status::kUnsupported;
}

}  // namespace

void ConnectGraphicalServices(efi::SetupServicesProtocol& services) {
  services.ShowGuiEditBox = ShowGuiEditBox;
  services.RunProfileScreen = RunProfileScreen;
}

}  // namespace zorv::driver
