// Runs the engine's strings, glyphs and configuration strings against the firmware's own HII services, with the
// board's form set as their subject.
#include <array>

#include "base/byte_reader.h"
#include "engine/forms/database.h"
#include "engine/forms/form_sets.h"
#include "engine/hii/glyphs.h"
#include "engine/hii/strings.h"
#include "engine/hii/variable_stores.h"
#include "engine/state.h"
#include "tests/emulator/drivers/support/test_driver.h"
#include "uefi/hii_database.h"

namespace zorv::test {
namespace {

using namespace engine;

constexpr efi::StringId kFastBootPrompt = 38;

// Returns the handle of the package list whose form set has the main GUID. The protocols must be
// located first, as the database pointer is taken from the engine's state.
Result<efi::HiiHandle> FindBoardForms() {
  TRY(LocateHiiProtocols());
  efi::HiiDatabaseProtocol* database = State().hiiDatabase;
  std::array<efi::HiiHandle, 64> handles;
  // The size is in bytes both ways: 512 go in for 64 handles of 8 bytes, and 24 coming back mean
  // three handles. With more than 64 lists the call fails and TRY passes the error on.
  size_t size = sizeof handles;
  TRY(database->ListPackageLists(database, efi::HiiPackageType::kForms, nullptr, &size, handles.data()));
  for (const efi::HiiHandle handle : std::span{handles}.first(size / sizeof(efi::HiiHandle))) {
    const FormPackage package = ExportFormPackage(handle);
    // The package header comes first, then the form set opcode, whose GUID follows directly on the
    // opcode's own header.
    constexpr size_t kFormSetGuidOffset = sizeof(efi::HiiPackageHeader) + efi::kIfrHeaderSize;
    if (package && TRY(ReadAt<Guid>(*package, kFormSetGuidOffset)) == kMainFormSetGuid) return handle;
  }
  return Status::kNotFound;
}

}  // namespace

Status RunTestDriver() {
  const efi::HiiHandle forms = TRY(FindBoardForms());
  const efi::StringId added = AddHiiStringAllLanguages(forms, u"new");
  DebugPrint("texts: %s, %s\n", HiiText(forms, kFastBootPrompt), HiiGetString(forms, added, "ko-KR").value_or(u"none"));
  UpdateHiiStringAllLanguages(forms, added);
  // The brackets make an empty string visible in the log and tell it from "none", which stands for
  // a lookup that failed.
  DebugPrint("wiped: [%s]\n", HiiGetString(forms, added, "ko-KR").value_or(u"none"));

  const RenderedText line = TRY(RenderStringToImage(u"Two words", 0xFFFFFF, 0));
  // U+E000 is a private-use character, put among plain letters to see what it adds to the width.
  DebugPrint("glyphs: %d, %dx%d\n", GetStringDisplayWidth(u"ab\uE000c"), line.width, line.height);

  const VariableRecord tuning{
      .guid = "C05FBA7D-7A92-49E0-BCEE-233B14DCA803"_guid, .name = u"VARSTORE_OCMR_SETTINGS_NAME", .handle = forms};
  Buffer value = TRY(ExtractQuestionValue(tuning, 0, 0, 32));
  // Changes only the first two of the 32 bytes and sends all of them back. The log then shows byte
  // 3, which the change did not touch, and the number extracted afresh from the store and not from
  // this buffer.
  StoreNumber(value.span().first(2), 2933);
  TRY(RouteQuestionValue(tuning, value));
  DebugPrint("store: ratio %d, memory %d\n", value[3], LoadNumber(TRY(ExtractQuestionValue(tuning, 0, 0, 2))));
  return Status::kSuccess;
}

}  // namespace zorv::test
