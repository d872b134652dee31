// The POST screen: how the platform's boot flow ends POST, and how any module prints POST messages and opens dialogs.
// Callers go through the installed table, because the graphical setup replaces some members while it runs.
#pragma once

#include "uefi/graphics_output.h"
#include "uefi/text_input.h"

namespace zorv::efi {

enum class TextAlignment : uint8_t { kCenter, kLeft, kRight };

// The low nibble selects the buttons, the high nibble holds a TextAlignment. Unnamed button values show Ok alone.
enum class MessageBoxType : uint8_t { kNoButtons, kOk, kOkCancel, kYesNo, kCustom, kProgress };

constexpr MessageBoxType WithAlignment(MessageBoxType type, TextAlignment alignment) {
  return static_cast<MessageBoxType>(static_cast<uint8_t>(type) | static_cast<uint8_t>(alignment) << 4);
}
constexpr MessageBoxType ButtonsOf(MessageBoxType type) {
  return static_cast<MessageBoxType>(static_cast<uint8_t>(type) & 0x0F);
}
constexpr TextAlignment AlignmentOf(MessageBoxType type) {
  return static_cast<TextAlignment>(static_cast<uint8_t>(type) >> 4);
}

// An answer is the index of a button. Escape answers as the second one does, whatever the type.
inline constexpr uint8_t kAnswerAccepted = 0;
inline constexpr uint8_t kAnswerDeclined = 1;
inline constexpr uint8_t kNoAnswer = 0xFF;

enum class MessageBoxStyle : uint32_t {
  kNormal = 0,
  kInverse = 1,
  kSuccess = 3,
  kWarning = 4,
  kCritical = 5,
  kNote = 6,
  kQuestion = 7,
};
// May be added to a style.
inline constexpr uint32_t kClearScreenFirst = 0x1000;

inline constexpr uint16_t kMaxMessageBoxButtons = 4;

// A message box whose texts are HII strings.
struct MessageRecord {
  uint8_t opcode = 0;
  uint8_t length = 0;
  StringId title = 0;
  uint32_t reserved = 0;
  HiiHandle strings = nullptr;
  StringId text = 0;
};
static_assert(offsetof(MessageRecord, strings) == 8 && offsetof(MessageRecord, text) == 16);

struct MessageBoxHotKey {
  ScanCode scanCode = ScanCode::kNone;
  char16_t character = 0;
  uint32_t shiftState = 0;

  bool operator==(const MessageBoxHotKey&) const = default;
};
static_assert(sizeof(MessageBoxHotKey) == 8);

enum class ProgressPhase : uint8_t { kOpen = 1, kUpdate, kClose };

enum class InputFilter : uint8_t { kAny, kDigits, kLetters, kLettersAndDigits, kCallback };

struct InputBoxItem {
  StringId prompt = 0;
  uint8_t maxLength = 0;
  InputFilter filter = InputFilter::kAny;
  Boolean hidden = false;
  uint8_t reserved[3] = {};
  // Room for maxLength characters and a terminator. Holds the initial text, and then the text entered.
  char16_t* value = nullptr;
};
static_assert(sizeof(InputBoxItem) == 16);

// Whether the character may be added to the field with that index.
using InputKeyCallback = Boolean(EFIAPI*)(uint16_t index, char16_t character, const char16_t* value);

enum class MenuItemKind : uint8_t {
  kNormal,
  kDisabled,    // Shown grey and passed over.
  kHotKeyOnly,  // Not shown; chosen by its hot key.
  kClosingKey,  // Not shown; its hot key closes the menu, which then no longer closes on Escape.
};

inline constexpr StringId kMenuSeparator = 0;
// An entry with this text counts as kHotKeyOnly.
inline constexpr StringId kMenuHiddenEntry = 1;

struct PopupMenuItem {
  // May change the caller's items, which the menu then loads again. `index` counts in the order shown.
  using Callback = void(EFIAPI*)(void* context, void* menu, uint16_t* index, void* extra);

  StringId text = kMenuSeparator;
  uint16_t reserved1 = 0;
  MessageBoxHotKey hotKey;
  uint32_t reserved2 = 0;
  // Choosing an entry that has a callback leaves the menu open.
  Callback callback = nullptr;
  void* context = nullptr;
  MenuItemKind kind = MenuItemKind::kNormal;
  uint8_t reserved3[7] = {};
};
static_assert(sizeof(PopupMenuItem) == 40 && offsetof(PopupMenuItem, callback) == 16);

// The one mode of DisplayPostMessageEx: the text goes on at the POST cursor.
inline constexpr uint64_t kPostMessageAtCursor = 1;

struct PostScreenProtocol {
  static constexpr Guid kGuid = "8A91B1E1-56C7-4ADC-ABEB-1C2CA1729EFF"_guid;

  Status(EFIAPI* EnterSetupOrBoot)();
  Status(EFIAPI* DisplayPostMessage)(const char16_t* message);
  Status(EFIAPI* DisplayPostMessageEx)(const char16_t* message, uint64_t mode);
  // Draws over the quiet-boot logo. `placement` is a display attribute of the OEM badging protocol.
  Status(EFIAPI* DisplayGraphicsText)(const char16_t* text, int64_t x, int64_t y, uint32_t placement,
                                      BltPixel foreground, BltPixel background);
  Status(EFIAPI* DisplayMessageBox)(const char16_t* title, const char16_t* message, MessageBoxType type,
                                    uint8_t* answer);
  Status(EFIAPI* SwitchToPostScreen)();
  Status(EFIAPI* SetPostCursorPosition)(size_t column, size_t row);
  Status(EFIAPI* GetPostCursorPosition)(size_t* column, size_t* row);
  Status(EFIAPI* InitProgressBar)(size_t x, size_t y, size_t width, size_t height, size_t steps);
  Status(EFIAPI* AdvanceProgressBar)();
  uint32_t(EFIAPI* GetPostStatus)();
  // Returns at once. The event closes itself when the time is up.
  Status(EFIAPI* DisplayTimedMessageBox)(const char16_t* title, const char16_t* message, uint64_t seconds,
                                         EventHandle* timer);
  Status(EFIAPI* SetPostAttribute)(uint8_t attribute);
  // A null handle stands for the engine's own strings. `selection` is an index into `items`, in and out.
  Status(EFIAPI* DisplayPopupMenu)(HiiHandle strings, StringId title, StringId help, PopupMenuItem* items,
                                   uint16_t itemCount, uint16_t* selection);
  // `style` is a MessageBoxStyle, and `buttons` are strings of the engine. Ends with an answer or with a hot key.
  Status(EFIAPI* DisplayMessageBoxEx)(const char16_t* title, const char16_t* message, const char16_t* legend,
                                      uint32_t style, MessageBoxType type, const StringId* buttons,
                                      uint16_t buttonCount, const MessageBoxHotKey* hotKeys, uint16_t hotKeyCount,
                                      uint8_t* answer, MessageBoxHotKey* key);
  // Opening takes over `legend`, a pool block, and frees it.
  Status(EFIAPI* DisplayProgressBox)(ProgressPhase phase, const char16_t* title, const char16_t* message,
                                     char16_t* legend, size_t percent, void** box, MessageBoxHotKey* key);
  Status(EFIAPI* GetPostAttribute)(uint8_t* attribute);
  Status(EFIAPI* DisplayInputBox)(HiiHandle strings, StringId title, const InputBoxItem* items, uint16_t itemCount,
                                  InputKeyCallback acceptKey);
};
static_assert(sizeof(PostScreenProtocol) == 18 * sizeof(void*));

}  // namespace zorv::efi
