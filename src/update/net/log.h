// The network clients log every step, since the log is all there is to go on when a provider's peer misbehaves.
#pragma once

#include "base/bytes.h"
#include "base/debug.h"
#include "uefi/net/types.h"

namespace zorv::net {

// Passes `status` on, and logs it with `failureFormat` when it is an error.
Status Logged(Status status, std::string_view failureFormat);

// `format` takes the four bytes as numbers.
void LogAddress(std::string_view format, const efi::Ip4Address& address);

// One line: the label, then the bytes in hexadecimal.
void LogBytes(std::string_view label, ByteSpan bytes);

}  // namespace zorv::net
