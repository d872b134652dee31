// Opens a message box and an input box through the POST screen protocol, and logs the answers.
#include <array>

#include "tests/emulator/drivers/support/test_driver.h"
#include "uefi/board/post_screen.h"
#include "uefi/hii_database.h"

namespace zorv::test {
namespace {

// Every package list has this string, so any list will do for a title and a prompt.
constexpr efi::StringId kLanguageName = 1;

Result<efi::HiiHandle> AnyStrings() {
  auto* database = LocateProtocol<efi::HiiDatabaseProtocol>();
  std::array<efi::HiiHandle, 64> handles;
  size_t size = sizeof handles;
  TRY(database->ListPackageLists(database, efi::HiiPackageType::kStrings, nullptr, &size, handles.data()));
  return handles.front();
}

}  // namespace

Status RunTestDriver() {
  auto* screen = LocateProtocol<efi::PostScreenProtocol>();
  uint8_t answer = efi::kNoAnswer;
  DebugPrint("asking\n");
  TRY(screen->DisplayMessageBox(u"Test", u"Continue?", efi::MessageBoxType::kYesNo, &answer));
  DebugPrint("answer %d\n", answer);

  char16_t code[5] = u"";
  const efi::InputBoxItem item{
      .prompt = kLanguageName, .maxLength = 4, .filter = efi::InputFilter::kDigits, .value = code};
  TRY(screen->DisplayInputBox(TRY(AnyStrings()), kLanguageName, &item, 1, nullptr));
  DebugPrint("entered %s\n", code);
  return Status::kSuccess;
}

}  // namespace zorv::test
