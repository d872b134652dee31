// The Key#### variables: keys that boot an option when they are pressed during POST.
#pragma once

#include <vector>

#include "base/bytes.h"
#include "base/result.h"
#include "uefi/text_input.h"

namespace zorv::post {

struct KeyOptionHotKey {
  efi::InputKey key;  // The keys of a combination, ORed into one.
  uint32_t shiftState;
  uint16_t bootOption;
  uint32_t bootOptionCrc;
};

Result<KeyOptionHotKey> ParseKeyOption(ByteSpan variable);

std::vector<KeyOptionHotKey>& HotKeys();

// Reads them afresh. A key is ignored when its boot option is missing or has changed since the key was made.
void ReadHotKeys();
// The same, and tells the operating system that we support them.
void LoadKeyOptions();

}  // namespace zorv::post
