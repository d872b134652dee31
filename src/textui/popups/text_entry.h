// The text of an entry field while it is typed. It may be a password, so every copy of it is wiped.
#pragma once

#include "base/secret.h"
#include "textui/keys.h"

namespace zorv::textui {

class TextEntry {
 public:
  // An initial text that is too long is cut. A hidden entry takes printable ASCII only.
  TextEntry(TextView initial, size_t maxLength, bool hidden);

  const Secret& text() const { return text_; }
  int maxLength() const { return static_cast<int>(maxLength_); }
  // For a hidden entry, an asterisk for each character.
  Text Shown() const;

  // Select keeps the edits made so far, and Abort undoes those made since.
  void HandleKey(const efi::KeyRecord& key, ControlAction meaning);

 private:
  void Type(const efi::KeyRecord& key);

  Secret text_;
  Secret backup_;
  size_t maxLength_;
  bool hidden_;
};

}  // namespace zorv::textui
