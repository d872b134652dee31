// The Simple Text Input protocol and its extended form, which adds the modifier keys.
#pragma once

#include "uefi/types.h"

namespace zorv::efi {

enum class ScanCode : uint16_t {
  kNone,
  kUp,
  kDown,
  kRight,
  kLeft,
  kHome,
  kEnd,
  kInsert,
  kDelete,
  kPageUp,
  kPageDown,
  kF1,
  kF2,
  kF3,
  kF4,
  kF5,
  kF6,
  kF7,
  kF8,
  kF9,
  kF10,
  kF11,
  kF12,
  kEscape,
};

inline constexpr char16_t kCharBackspace = 0x08;
inline constexpr char16_t kCharTab = 0x09;
inline constexpr char16_t kCharEnter = 0x0D;

struct InputKey {
  ScanCode scanCode;
  char16_t character;

  bool operator==(const InputKey&) const = default;
};

inline constexpr uint32_t kShiftStateValid = 0x80000000;
inline constexpr uint32_t kRightShift = 0x001;
inline constexpr uint32_t kLeftShift = 0x002;
inline constexpr uint32_t kRightControl = 0x004;
inline constexpr uint32_t kLeftControl = 0x008;
inline constexpr uint32_t kRightAlt = 0x010;
inline constexpr uint32_t kLeftAlt = 0x020;
inline constexpr uint32_t kRightLogo = 0x040;
inline constexpr uint32_t kLeftLogo = 0x080;
inline constexpr uint32_t kMenuKey = 0x100;
inline constexpr uint32_t kSysReq = 0x200;

inline constexpr uint8_t kToggleStateValid = 0x80;
inline constexpr uint8_t kKeyStateExposed = 0x40;
inline constexpr uint8_t kScrollLockActive = 0x01;
inline constexpr uint8_t kNumLockActive = 0x02;
inline constexpr uint8_t kCapsLockActive = 0x04;

struct KeyData {
  InputKey key;
  uint32_t shiftState;
  uint8_t toggleState;
};
static_assert(sizeof(KeyData) == 12);

struct SimpleTextInputProtocol {
  static constexpr Guid kGuid = "387477C1-69C7-11D2-8E39-00A0C969723B"_guid;

  Status(EFIAPI* Reset)(SimpleTextInputProtocol* self, Boolean extendedVerification);
  Status(EFIAPI* ReadKeyStroke)(SimpleTextInputProtocol* self, InputKey* key);
  EventHandle WaitForKey;
};

struct SimpleTextInputExProtocol {
  static constexpr Guid kGuid = "DD9E7534-7762-4698-8C14-F58517A625AA"_guid;
  using KeyNotify = Status(EFIAPI*)(KeyData* key);

  Status(EFIAPI* Reset)(SimpleTextInputExProtocol* self, Boolean extendedVerification);
  Status(EFIAPI* ReadKeyStrokeEx)(SimpleTextInputExProtocol* self, KeyData* key);
  EventHandle WaitForKeyEx;
  Status(EFIAPI* SetState)(SimpleTextInputExProtocol* self, const uint8_t* toggleState);
  Status(EFIAPI* RegisterKeyNotify)(SimpleTextInputExProtocol* self, const KeyData* key, KeyNotify notify,
                                    void** registration);
  Status(EFIAPI* UnregisterKeyNotify)(SimpleTextInputExProtocol* self, void* registration);
};

}  // namespace zorv::efi
