// Notes which package lists had their forms changed. The HII database reports that at any time, even in the middle of
// a call that the engine made, so nothing is acted on here.
#pragma once

#include <vector>

#include "base/result.h"
#include "uefi/types.h"

namespace zorv::engine {

// All the notifications of one package list.
struct PackageChange {
  efi::HiiHandle handle;
  bool isNew;  // One of them said that the list itself is new.
};

Status StartQueueingPackageChanges();
// Also drops what is queued.
void StopQueueingPackageChanges();

// Oldest first.
std::vector<PackageChange> TakePackageChanges();

}  // namespace zorv::engine
