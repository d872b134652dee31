#include "post/launch/secure_boot_box.h"

#include "base/protocols.h"
#include "base/scoped_value.h"
#include "engine/hii/strings.h"
#include "engine/state.h"
#include "post/screen/bgrt.h"
#include "strings/post.h"
#include "strings/text_screen.h"
#include "textui/screen.h"
#include "uefi/board/post_screen.h"

namespace zorv::post {
namespace {

void ShowBox() {
  auto* screen = LocateProtocol<efi::PostScreenProtocol>();
  if (!screen) return;
  IgnoreError(textui::SelectTextMode());
  textui::ClearScreen();
  const efi::StringId button = str::kOk;
  uint8_t answer = 0;
  IgnoreError(screen->DisplayMessageBoxEx(engine::EngineText(str::kSecureBootViolation).c_str(),
                                          engine::EngineText(str::kInvalidSignature).c_str(), nullptr,
                                          ToUnderlying(efi::MessageBoxStyle::kCritical), efi::MessageBoxType::kCustom,
                                          &button, 1, nullptr, 0, &answer, nullptr));
}

}  // namespace

void ShowSecureBootViolation(Status status) {
  if (status == Status::kSecurityViolation) ShowBox();
}

void ShowSecureBootViolationEfi(Status status) {
  if (status != Status::kSecurityViolation && status != Status::kAccessDenied) return;
  // In this phase a box does not try to bring the POST screen back when it closes.
  const ScopedValue phase{engine::State().postStatus, engine::PostStatus::kGraphicalSetup};
  ShowBox();
  InvalidateBgrt();
}

}  // namespace zorv::post
