// Splits the value of a Secure Boot key variable into its signature lists.
#pragma once

#include <vector>

#include "base/bytes.h"
#include "base/result.h"
#include "uefi/signature_list.h"

namespace zorv::post {

struct SignatureList {
  size_t offset;  // In the value.
  efi::SignatureListHeader header;
  ByteSpan signatures;

  // Without its owner; empty when it has nothing else or does not fit the list.
  ByteSpan FirstSignature() const;
};

// kSecurityViolation unless the value is nothing but well-formed lists of known types.
Result<std::vector<SignatureList>> ParseSignatureLists(ByteSpan value);

// The same test; gives the number of signatures, of which an incomplete last one counts.
Result<size_t> ValidateSignatureList(ByteSpan value);

}  // namespace zorv::post
