#include "board/emulator/stock_menu.h"

#include "base/byte_reader.h"
#include "base/format.h"
#include "base/variables.h"
#include "board/drivers/boot_options.h"

namespace zorv::board {
namespace {

constexpr Guid kMenuFile = "462CAA21-7614-4503-836E-8AB6F4662331"_guid;

// The stock firmware takes the lowest free numbers, so its keys are found among the first.
constexpr uint16_t kKeysSearched = 64;
constexpr size_t kKeyOptionNumberOffset = 8;

bool StartsMenu(const BootOption& option) {
  const auto file = option.path.Find(efi::NodeKind::kFirmwareFile);
  return file && SameBytes(file->data, BytesOf(kMenuFile));
}

Status RemoveHotKeys(uint16_t optionNumber) {
  for (uint16_t number = 0; number < kKeysSearched; ++number) {
    const Text name = Format(u"Key%04X", number);
    const VariableName variable{name.c_str(), efi::kGlobalVariableGuid};
    const Result<Buffer> key = GetVariableAlloc(variable);
    if (!key) continue;
    const Result<uint16_t> target = ReadAt<uint16_t>(*key, kKeyOptionNumberOffset);
    if (target && *target == optionNumber) TRY(DeleteVariable(variable));
  }
  return Status::kSuccess;
}

}  // namespace

Status RemoveStockMenu() {
  for (const BootOption& option : ReadBootOptions()) {
    if (!StartsMenu(option)) continue;
    TRY(RemoveHotKeys(option.number));
    TRY(RemoveBootOption(option.number));
  }
  return Status::kSuccess;
}

}  // namespace zorv::board
