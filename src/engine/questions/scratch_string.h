// A text lent to a driver as an HII string, for the length of a callback. It is blanked afterwards, since it may be a
// password, and its id is used again, since a package list has only 65,535 of them.
#pragma once

#include "base/text.h"
#include "uefi/types.h"

namespace zorv::engine {

class ScratchString {
 public:
  ScratchString(efi::HiiHandle handle, TextView text);
  ScratchString(const ScratchString&) = delete;
  ~ScratchString();

  // kInvalidStringId when the package list takes no strings.
  efi::StringId id() const { return id_; }

  // Once a package list has changed, its old ids may belong to other texts.
  static void Forget(efi::HiiHandle handle);
  static void ForgetAll();

 private:
  efi::HiiHandle handle_;
  efi::StringId id_;
  uint64_t generation_;
};

}  // namespace zorv::engine
