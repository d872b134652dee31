// An optional module of the board that takes over the POST dialogs, the progress bar and the password prompts.
#pragma once

#include "uefi/board/post_screen.h"
#include "uefi/system_table.h"

namespace zorv::efi {

enum class AddOnData : uint32_t {
  kHiiHandle = 0,
  kLanguages = 3,
  kGraphicsOutput = 4,
  kPostStatus = 5,
  kQuietBoot = 6,
  kReserved = 7,
  kBootDisabledMarker = 8,
  kDriverDisabledMarker = 9,
  kBgrtTable = 12,
  kBgrtKey = 13,
};

// An element of the list handed over as AddOnData::kLanguages.
struct AddOnLanguage {
  const char* code;
  const char16_t* wideCode;
  const char16_t* name;
  StringId nameId;
};
static_assert(sizeof(AddOnLanguage) == 32);

enum class PasswordCheckKind : uint32_t { kBoot, kSetup };

struct PostAddOnProtocol {
  static constexpr Guid kGuid = "113FD31A-BE8B-418B-B034-7EAFE5C60C99"_guid;

  decltype(PostScreenProtocol::DisplayMessageBox) DisplayMessageBox;
  decltype(PostScreenProtocol::InitProgressBar) InitProgressBar;
  decltype(PostScreenProtocol::AdvanceProgressBar) AdvanceProgressBar;
  decltype(PostScreenProtocol::GetPostStatus) GetPostStatus;
  decltype(PostScreenProtocol::DisplayTimedMessageBox) DisplayTimedMessageBox;
  decltype(PostScreenProtocol::DisplayPopupMenu) DisplayPopupMenu;
  decltype(PostScreenProtocol::DisplayMessageBoxEx) DisplayMessageBoxEx;
  decltype(PostScreenProtocol::DisplayProgressBox) DisplayProgressBox;
  decltype(PostScreenProtocol::DisplayInputBox) DisplayInputBox;
  Status(EFIAPI* ReadPasswordEntry)(char16_t* buffer, size_t maxLength, size_t column, size_t row);
  void(EFIAPI* OpenPasswordBox)(StringId prompt, size_t width, size_t* column, size_t* row);
  void(EFIAPI* ShowPasswordMessage)(size_t width, StringId message, size_t column, size_t row, Boolean waitForEnter);
  void(EFIAPI* SetEngineHandles)(Handle image, SystemTable* system);
  void* reserved;
  // `set` is always true here.
  Status(EFIAPI* SetEngineData)(AddOnData index, Boolean set, void* value, void* second);
  // Returns the access level.
  uint32_t(EFIAPI* CheckPassword)(PasswordCheckKind kind, size_t* tries, size_t* reserved);
};
static_assert(sizeof(PostAddOnProtocol) == 16 * sizeof(void*));

}  // namespace zorv::efi
