#include "base/sha256.h"

#include "tests/support/core/matchers.h"

namespace zorv::test {
namespace {

TEST(Sha256, MatchesTheKnownDigests) {
  EXPECT_EQ(Sha256Hex({}), u"e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
  EXPECT_EQ(Sha256Hex(ElementBytes(std::string_view{"abc"})),
            u"ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Sha256, OfPiecesIsThatOfThemJoined) {
  const std::string_view message = "abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq";
  const ByteSpan bytes = ElementBytes(message);
  EXPECT_EQ(Sha256({bytes.first(5), {}, bytes.subspan(5)}), Sha256(bytes));
  EXPECT_EQ(Sha256Hex(bytes), u"248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1");
}

}  // namespace
}  // namespace zorv::test
