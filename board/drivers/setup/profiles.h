// The board's O.C. profiles: the settings being edited as one ".CMO" file, which setup's profile screen reads and
// writes without looking inside.
#pragma once

#include <vector>

#include "base/bytes.h"
#include "board/forms/store.h"
#include "uefi/board/setup_services.h"

namespace zorv::board {

// Opens the profile screen of the running setup, and waits until it is left.
Status RunProfileTool();

// One variable of a profile: its edit value, and the questions that say what the value may hold.
struct ProfileValue {
  MutableByteSpan value;
  std::span<const StoreQuestion> questions;
  // What a whole value must keep beyond its questions' limits, if anything.
  bool (*keepsRules)(ByteSpan proposed) = nullptr;
};

std::vector<uint8_t> MakeProfile(std::span<const ProfileValue> values);
// Changes all the values or none. A file whose checksum is right can still hold anything, so a setting that its
// question would not take, or a value that breaks its rules, refuses the whole file.
efi::ProfileResult ApplyProfile(ByteSpan file, std::span<const ProfileValue> values);

}  // namespace zorv::board
