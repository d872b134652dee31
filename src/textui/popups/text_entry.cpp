#include "textui/popups/text_entry.h"

#include "engine/hooks.h"

namespace zorv::textui {

TextEntry::TextEntry(TextView initial, size_t maxLength, bool hidden)
    : text_(initial.substr(0, maxLength)), backup_(text_), maxLength_(maxLength), hidden_(hidden) {}

Text TextEntry::Shown() const { return hidden_ ? Text(text_.size(), u'*') : Text{text_.view()}; }

void TextEntry::HandleKey(const efi::KeyRecord& key, ControlAction meaning) {
  using enum ControlAction;
  switch (meaning) {
    case kLeft:
    case kRight:
    case kUp:
    case kDown:
    case kNext:
      break;
    case kSelect:
      backup_ = text_;
      break;
    case kAbort:
      text_ = backup_;
      break;
    case kBackspace:
      text_.RemoveLast();
      break;
    default:
      Type(key);
  }
}

void TextEntry::Type(const efi::KeyRecord& key) {
  const bool acceptable = key.character >= u' ' && (!hidden_ || key.character <= u'~');
  if (acceptable && text_.size() < maxLength_) {
    text_.Append(key.character);
  } else if (!IsSilentKey(key)) {
    engine::Hooks().keyRejected();
  }
}

}  // namespace zorv::textui
