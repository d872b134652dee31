// The keyboard, behind Simple Text Input and Input Ex on the console-in handle.
#pragma once

#include <deque>
#include <optional>

#include "base/duration.h"
#include "base/text.h"
#include "uefi/text_input.h"

namespace zorv::sim {

// A character or a named key, with its modifiers: u'a', Key::kF10, Key::kF2.With(efi::kLeftControl).
struct Key {
  constexpr Key(char16_t character) : data{{efi::ScanCode::kNone, character}, efi::kShiftStateValid} {}
  constexpr Key(efi::ScanCode scanCode) : data{{scanCode, 0}, efi::kShiftStateValid} {}
  constexpr Key(const efi::KeyData& exactly) : data(exactly) {}

  constexpr Key With(uint32_t modifiers) const { return efi::KeyData{data.key, data.shiftState | modifiers}; }

  static const Key kEnter, kEscape, kTab, kBackspace, kUp, kDown, kLeft, kRight, kHome, kEnd, kPageUp, kPageDown,
      kDelete, kF1, kF2, kF3, kF4, kF5, kF6, kF7, kF8, kF9, kF10, kF11, kF12;

  efi::KeyData data;
};

inline constexpr Key Key::kEnter{efi::kCharEnter}, Key::kEscape{efi::ScanCode::kEscape}, Key::kTab{efi::kCharTab},
    Key::kBackspace{efi::kCharBackspace}, Key::kUp{efi::ScanCode::kUp}, Key::kDown{efi::ScanCode::kDown},
    Key::kLeft{efi::ScanCode::kLeft}, Key::kRight{efi::ScanCode::kRight}, Key::kHome{efi::ScanCode::kHome},
    Key::kEnd{efi::ScanCode::kEnd}, Key::kPageUp{efi::ScanCode::kPageUp}, Key::kPageDown{efi::ScanCode::kPageDown},
    Key::kDelete{efi::ScanCode::kDelete}, Key::kF1{efi::ScanCode::kF1}, Key::kF2{efi::ScanCode::kF2},
    Key::kF3{efi::ScanCode::kF3}, Key::kF4{efi::ScanCode::kF4}, Key::kF5{efi::ScanCode::kF5},
    Key::kF6{efi::ScanCode::kF6}, Key::kF7{efi::ScanCode::kF7}, Key::kF8{efi::ScanCode::kF8},
    Key::kF9{efi::ScanCode::kF9}, Key::kF10{efi::ScanCode::kF10}, Key::kF11{efi::ScanCode::kF11},
    Key::kF12{efi::ScanCode::kF12};

class Keyboard {
 public:
  void Connect();

  // The key is waiting at once, behind those that already are.
  void Queue(const Key& key) { waiting_.push_back(key.data); }
  // The keys come as a person types them: each only after the firmware has found the keyboard idle for a moment.
  void Script(std::initializer_list<Key> keys);
  void Script(TextView text);

  bool allRead() const { return waiting_.empty() && script_.empty(); }

  Status Reset(efi::SimpleTextInputProtocol* self, efi::Boolean extendedVerification);
  Status ReadKeyStroke(efi::SimpleTextInputProtocol* self, efi::InputKey* key);
  Status ResetEx(efi::SimpleTextInputExProtocol* self, efi::Boolean extendedVerification);
  Status ReadKeyStrokeEx(efi::SimpleTextInputExProtocol* self, efi::KeyData* key);
  Status SetState(efi::SimpleTextInputExProtocol* self, const uint8_t* toggleState);
  void OnWait(efi::EventHandle event, void* context);

 private:
  bool HasKey();

  efi::SimpleTextInputProtocol input_{};
  efi::SimpleTextInputExProtocol inputEx_{};
  std::deque<efi::KeyData> waiting_, script_;
  std::optional<Duration> idleSince_;
};

}  // namespace zorv::sim
