// An RSA-2048 private key that signs within the test's own process, as fast as a fuzz target needs. PKCS#1 v1.5 is
// deterministic, so its signatures are the very ones that openssl makes with the same key.
#pragma once

#include <initializer_list>

#include "base/result.h"
#include "tests/support/core/matchers.h"

namespace zorv::test {

class SigningKey {
 public:
  // From a PKCS#1 RSAPrivateKey in DER, as `openssl pkey -outform DER` writes one.
  static Result<SigningKey> FromDer(ByteSpan der);

  // The signature of the SHA-256 digest of `pieces` joined, as long as the modulus.
  Bytes Sign(std::initializer_list<ByteSpan> pieces) const;

 private:
  SigningKey() = default;

  uint32_t modulusBits_ = 0;
  // Big-endian: the primes, the reduced private exponents and the CRT coefficient.
  Bytes p_, q_, dp_, dq_, iq_;
};

}  // namespace zorv::test
