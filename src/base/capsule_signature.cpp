#include "base/capsule_signature.h"

#include <bearssl.h>

#include "base/byte_reader.h"
#include "base/sha256.h"

namespace zorv {
namespace {

using efi::CapsuleCertificate;

constexpr size_t kCertificateOffset = sizeof(efi::FirmwareCapsuleHeader);
constexpr size_t kCertificateEnd = kCertificateOffset + sizeof(CapsuleCertificate);
constexpr uint8_t kPublicExponent[] = {0x01, 0x00, 0x01};

// The key in the certificate is only a label, and is not looked at.
bool IsWellFormed(const CapsuleCertificate& certificate) {
  return certificate.length == sizeof certificate && certificate.revision == CapsuleCertificate::kRevision &&
         certificate.type == CapsuleCertificate::kIdentifiedByGuid &&
         certificate.algorithm == CapsuleCertificate::kRsa2048Sha256 && certificate.hash == CapsuleCertificate::kSha256;
}

efi::Sha256Digest HashAllButCertificate(ByteSpan capsule) {
  return Sha256({capsule.first(kCertificateOffset), capsule.subspan(kCertificateEnd)});
}

bool IsSignedBy(ByteSpan file, ByteSpan modulus) {
  const auto header = ReadCapsuleHeader(file);
  if (!header || header->imageOffset < kCertificateEnd) return false;
  const Result<CapsuleCertificate> certificate = ReadAt<CapsuleCertificate>(file, kCertificateOffset);
  if (!certificate || !IsWellFormed(*certificate)) return false;
  return IsSignatureOf(HashAllButCertificate(file), BytesOf(certificate->signature), modulus);
}

}  // namespace

bool IsSignatureOf(const efi::Sha256Digest& digest, ByteSpan signature, ByteSpan modulus) {
  if (modulus.empty()) return false;
  // BearSSL only reads a public key, though its type does not say so.
  const br_rsa_public_key key{const_cast<uint8_t*>(modulus.data()), modulus.size(),
                              const_cast<uint8_t*>(kPublicExponent), sizeof kPublicExponent};
  efi::Sha256Digest signedDigest;
  return br_rsa_i31_pkcs1_vrfy(signature.data(), signature.size(), BR_HASH_OID_SHA256, signedDigest.size(), &key,
                               signedDigest.data()) != 0 &&
         signedDigest == digest;
}

std::optional<efi::FirmwareCapsuleHeader> ReadCapsuleHeader(ByteSpan file) {
  const Result<efi::FirmwareCapsuleHeader> header = ReadAt<efi::FirmwareCapsuleHeader>(file);
  if (!header || header->guid != efi::FirmwareCapsuleHeader::kGuid || header->totalSize != file.size()) return {};
  return *header;
}

ByteSpan TrustedKey() {
  static constexpr std::initializer_list<uint8_t> kModulus = {
#include "settings/update_key.inc"
  };
  return kModulus;
}

Status AuthenticateImage(ByteSpan file, ImageSource source, ByteSpan key) {
  const bool trusted = key.empty() ? source == ImageSource::kLocal : IsSignedBy(file, key);
  return trusted ? Status::kSuccess : Status::kSecurityViolation;
}

}  // namespace zorv
