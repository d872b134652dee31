// What a running setup offers the board's other modules: its variables, its boxes and the profile screen.
#pragma once

#include "uefi/board/post_screen.h"

namespace zorv::efi {

struct EditValue {
  void* data;
  size_t size;
};

// Good until control returns to setup.
struct SetupDataView {
  const EditValue* values;  // By variable index.
  // A 32-bit count, as many 32-bit offsets from the table's start, and at each a variable record of 128 bytes.
  const void* variableTable;
};

enum class ProfileOperation : uint64_t { kLoad, kSave };
enum class ProfileResult : int64_t {
  kDone = 0,
  kDamaged = -1,
  kOtherPlatform = -2,
  kOtherProcessor = -3,
  kFailed = -4
};
// The caller of RunProfileScreen owns the profile format: it applies the bytes given, or lends the bytes to be saved.
using ProfileCallback = ProfileResult(EFIAPI*)(ProfileOperation operation, uint64_t* size, void** data);

struct SetupServicesProtocol {
  static constexpr Guid kGuid = "451175CF-377B-4BBC-B0C3-F592C4920871"_guid;

  // kNotFound outside a setup run, as is FindVariableByNameGuid.
  Status(EFIAPI* GetSetupData)(SetupDataView* view);
  Status(EFIAPI* WriteEngineVariable)(uint32_t index, const void* data, size_t size);
  // The caller frees the result, which is null for a variable that cannot be read.
  void*(EFIAPI* ReadEngineVariable)(uint32_t index, size_t* size);
  // Returns the answer, or kNoAnswer.
  uint8_t(EFIAPI* ShowMessageBoxByIds)(const MessageRecord* message, MessageBoxType type);
  // The edit value itself: what the caller writes there is saved with the user's edits.
  Status(EFIAPI* FindVariableByNameGuid)(const char16_t* name, const Guid* vendor, void** data, size_t* size);
  uint64_t(EFIAPI* GetInputModifierFlags)();
  uint64_t(EFIAPI* Reserved)();
  // A null handle stands for setup's own strings. `text` has room for maxLength characters and a terminator.
  void*(EFIAPI* ShowGuiEditBox)(HiiHandle strings, StringId title, StringId prompt, char16_t* text, uint64_t maxLength);
  Status(EFIAPI* RunProfileScreen)(ProfileCallback callback);
  void(EFIAPI* LoadDefaultsService)();
};
static_assert(sizeof(SetupServicesProtocol) == 80);

}  // namespace zorv::efi
