#include "tests/support/update/signing_key.h"

#include <bearssl.h>

#include <bit>

#include "base/byte_reader.h"
#include "base/sha256.h"

namespace zorv::test {
namespace {

constexpr uint8_t kSequence = 0x30;
constexpr uint8_t kInteger = 0x02;

// The contents of the next element, which must have the tag `tag`.
Result<ByteSpan> ReadElement(ByteReader& in, uint8_t tag) {
  if (TRY(in.U8()) != tag) return Status::kUnsupported;
  size_t length = TRY(in.U8());
  if (length >= 0x80) {
    const size_t digits = length - 0x80;
    if (digits == 0 || digits > sizeof(uint32_t)) return Status::kUnsupported;
    length = 0;
    for (size_t i = 0; i < digits; ++i) length = length << 8 | TRY(in.U8());
  }
  return in.Bytes(length);
}

// Without the zeros that keep a DER integer positive.
Result<Bytes> ReadUnsigned(ByteReader& in) {
  ByteSpan number = TRY(ReadElement(in, kInteger));
  while (!number.empty() && number.front() == 0) number = number.subspan(1);
  return Bytes{number.begin(), number.end()};
}

}  // namespace

Result<SigningKey> SigningKey::FromDer(ByteSpan der) {
  ByteReader outer{der};
  ByteReader in{TRY(ReadElement(outer, kSequence))};
  SigningKey key;
  TRY(ReadUnsigned(in));  // the version
  const Bytes modulus = TRY(ReadUnsigned(in));
  if (modulus.empty()) return Status::kUnsupported;
  key.modulusBits_ = static_cast<uint32_t>(modulus.size() * 8 - std::countl_zero(modulus.front()));
  TRY(ReadUnsigned(in));  // the public exponent
  TRY(ReadUnsigned(in));  // the private exponent, which the CRT form does without
  key.p_ = TRY(ReadUnsigned(in));
  key.q_ = TRY(ReadUnsigned(in));
  key.dp_ = TRY(ReadUnsigned(in));
  key.dq_ = TRY(ReadUnsigned(in));
  key.iq_ = TRY(ReadUnsigned(in));
  return key;
}

Bytes SigningKey::Sign(std::initializer_list<ByteSpan> pieces) const {
  const efi::Sha256Digest digest = Sha256(pieces);
  // BearSSL only reads the key, though its type does not say so.
  const auto part = [](const Bytes& number) { return const_cast<uint8_t*>(number.data()); };
  const br_rsa_private_key key{.n_bitlen = modulusBits_,
                               .p = part(p_),
                               .plen = p_.size(),
                               .q = part(q_),
                               .qlen = q_.size(),
                               .dp = part(dp_),
                               .dplen = dp_.size(),
                               .dq = part(dq_),
                               .dqlen = dq_.size(),
                               .iq = part(iq_),
                               .iqlen = iq_.size()};
  Bytes signature((modulusBits_ + 7) / 8);
  ASSERT(br_rsa_i31_pkcs1_sign(BR_HASH_OID_SHA256, digest.data(), digest.size(), &key, signature.data()) == 1);
  return signature;
}

}  // namespace zorv::test
