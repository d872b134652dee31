#include "post/board/signature_lists.h"

#include <algorithm>

#include "base/byte_reader.h"

namespace zorv::post {
namespace {

constexpr size_t kMaxValueSize = 0x20000;
constexpr size_t kOwnerSize = sizeof(Guid);
constexpr size_t kMinListSize = sizeof(efi::SignatureListHeader) + kOwnerSize + 1;

constexpr Guid kKnownTypes[] = {efi::kCertX509Sha256,    efi::kCertX509Sha384,  efi::kCertX509Sha512,
                                efi::kCertSha256,        efi::kCertX509,        efi::kCertRsa2048,
                                efi::kCertRsa2048Sha256, efi::kCertRsa2048Sha1, efi::kCertExternalManagement};

Result<SignatureList> ReadList(ByteReader& in) {
  const size_t offset = in.offset();
  const auto header = TRY(in.Read<efi::SignatureListHeader>());
  if (std::count(std::begin(kKnownTypes), std::end(kKnownTypes), header.type) == 0) return Status::kUnsupported;
  if (header.listSize < kMinListSize || header.extraHeaderSize != 0 || header.signatureSize == 0) {
    return Status::kBadBufferSize;
  }
  return SignatureList{offset, header, TRY(in.Bytes(header.listSize - sizeof header))};
}

}  // namespace

ByteSpan SignatureList::FirstSignature() const {
  return header.signatureSize <= signatures.size() ? Clip(signatures.first(header.signatureSize), kOwnerSize)
                                                   : ByteSpan{};
}

Result<std::vector<SignatureList>> ParseSignatureLists(ByteSpan value) {
  if (value.empty() || value.size() > kMaxValueSize) return Status::kSecurityViolation;
  std::vector<SignatureList> lists;
  for (ByteReader in{value}; !in.atEnd();) {
    const Result<SignatureList> list = ReadList(in);
    if (!list) return Status::kSecurityViolation;
    lists.push_back(*list);
  }
  return lists;
}

Result<size_t> ValidateSignatureList(ByteSpan value) {
  size_t count = 0;
  for (const SignatureList& list : TRY(ParseSignatureLists(value))) {
    count += AlignUp(list.signatures.size(), list.header.signatureSize) / list.header.signatureSize;
  }
  return count;
}

}  // namespace zorv::post
