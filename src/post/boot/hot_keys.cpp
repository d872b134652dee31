#include "post/boot/hot_keys.h"

#include "base/byte_reader.h"
#include "base/firmware.h"
#include "base/singleton.h"
#include "post/boot/boot_options.h"
#include "post/boot/option_variables.h"

namespace zorv::post {
namespace {

constexpr VariableName kBootOptionSupportVariable{u"BootOptionSupport", efi::kGlobalVariableGuid};
constexpr uint32_t kSupportsKeyOptions = 0x1;

constexpr int kFirstModifierBit = 8;
constexpr int kKeyCountShift = 30;
// By bit of the option's key data. Where a key exists on both sides, either will do.
constexpr uint32_t kModifiers[] = {
    efi::kRightShift | efi::kLeftShift,
    efi::kRightControl | efi::kLeftControl,
    efi::kRightAlt | efi::kLeftAlt,
    efi::kRightLogo | efi::kLeftLogo,
    efi::kMenuKey,
    efi::kSysReq,
};

Status AddKeyOptionHotKey(const Text& variableName) {
  const Buffer value = TRY(GetVariableAlloc({variableName.c_str(), efi::kGlobalVariableGuid}));
  const KeyOptionHotKey hotKey = TRY(ParseKeyOption(value));
  const Buffer option = TRY(BootOptions().ReadVariableOf(hotKey.bootOption));
  uint32_t crc = 0;
  TRY(Boot().CalculateCrc32(option.data(), option.size(), &crc));
  if (crc == 0 || crc != hotKey.bootOptionCrc) return Status::kCrcError;
  HotKeys().push_back(hotKey);
  return Status::kSuccess;
}

}  // namespace

Result<KeyOptionHotKey> ParseKeyOption(ByteSpan variable) {
  ByteReader in{variable};
  KeyOptionHotKey hotKey{};
  const uint32_t keyData = TRY(in.U32());
  hotKey.bootOptionCrc = TRY(in.U32());
  hotKey.bootOption = TRY(in.U16());
  TRY(in.Skip(sizeof(uint16_t)));

  hotKey.shiftState = efi::kShiftStateValid;
  for (size_t i = 0; i < std::size(kModifiers); ++i) {
    if (keyData >> (kFirstModifierBit + i) & 1) hotKey.shiftState |= kModifiers[i];
  }
  for (uint32_t left = keyData >> kKeyCountShift; left > 0; --left) {
    hotKey.key.scanCode = efi::ScanCode(ToUnderlying(hotKey.key.scanCode) | TRY(in.U16()));
    hotKey.key.character |= TRY(in.U16());
  }
  return hotKey;
}

std::vector<KeyOptionHotKey>& HotKeys() { return Singleton<std::vector<KeyOptionHotKey>>(); }

void ReadHotKeys() {
  HotKeys().clear();
  for (const OptionVariable& variable : FindOptionVariables(u"Key").variables) {
    IgnoreError(AddKeyOptionHotKey(variable.name));
  }
}

void LoadKeyOptions() {
  uint32_t support = 0;
  uint32_t attributes = 0;
  if (!GetVariable(kBootOptionSupportVariable, MutableBytesOf(support), &attributes)) attributes = efi::kVariableBsRt;
  support |= kSupportsKeyOptions;
  IgnoreError(SetVariable(kBootOptionSupportVariable, attributes, BytesOf(support)));
  ReadHotKeys();
}

}  // namespace zorv::post
